// tavimo-chart's pictures: --svg, --pdf and --scale, read and refused, and the files they give.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "chart_tool/chart_tool.h"
#include "chart_tool/device_outputs.h"
#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

using chart_tool::parseChartToolArgs;

const std::vector<std::string> kDates{"--birth", "1985-03-15", "--month",
                                      "2024-03", "--today",    "2024-03-15"};

std::vector<std::string> with(std::vector<std::string> more) {
  more.insert(more.begin(), kDates.begin(), kDates.end());
  return more;
}

TEST(ChartToolPictureArgs, ReadsScalesAsDecimalNumbers) {
  struct Case {
    std::vector<std::string> args;
    double scale;
  };
  for (const auto& c : std::vector<Case>{
           {{}, 1},
           {{"--scale", "2"}, 2},
           {{"--scale=1.5"}, 1.5},
           {{"--scale", "8"}, 8},
           {{"--scale", "0.25"}, 0.25},
       }) {
    auto args = with(c.args);
    args.insert(args.end(), {"--png", "c.png"});  // a scale needs a picture
    const auto p = parseChartToolArgs(args);
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->scale, c.scale);
  }
  const auto p = parseChartToolArgs(with({"--svg", "c.svg", "--pdf=-", "--png", "c.png"}));
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->svg, "c.svg");
  EXPECT_EQ(p.options->pdf, "-");
  EXPECT_EQ(p.options->png, "c.png");
}

TEST(ChartToolPictureArgs, RefusesBadValuesWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string scale = "--scale must be a number above 0 and at most 8: ";
  std::vector<Case> cases;
  for (const char* bad :
       {"0",  "0.0", "-1",  "-0",  "8.001", "9",    "1e9",      "two", "2x", "2 ",
        " 2", "",    "nan", "NaN", "inf",   "-inf", "infinity", "0x2", "+2", "1,5"})
    cases.push_back({with({"--scale", bad}), scale + bad});
  cases.push_back({with({"--scale"}), "--scale needs a value"});
  cases.push_back({with({"--svg", ""}), "--svg needs a file name or -"});
  cases.push_back({with({"--pdf="}), "--pdf needs a file name or -"});
  cases.push_back({with({"--pdf"}), "--pdf needs a value"});
  cases.push_back({with({"--caption", "--ops", "o"}), "--caption needs --png, --svg or --pdf"});
  cases.push_back({with({"--caption=yes", "--png", "a"}), "unknown option: --caption"});
  for (const auto& two : std::vector<std::vector<std::string>>{{"--svg", "--pdf"},
                                                               {"--svg", "--png"},
                                                               {"--pdf", "--ops"},
                                                               {"--pdf", "--days"},
                                                               {"--ics", "--svg"}})
    cases.push_back({with({two[0], "-", two[1], "-"}), "only one output can be standard output"});
  for (const auto& c : cases) {
    const auto p = parseChartToolArgs(c.args);
    EXPECT_FALSE(p.options) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

// The width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::string& png) {
  auto number = [&](size_t at) {
    int n = 0;
    for (size_t i = at; i < at + 4; ++i) n = n * 256 + static_cast<unsigned char>(png[i]);
    return n;
  };
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  return {number(16), number(20)};
}

// The first match's groups of `pattern` in `text`, as numbers.
std::vector<double> numbers(const std::string& text, const char* pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return {};
  std::vector<double> n;
  for (size_t i = 1; i < m.size(); ++i) n.push_back(std::stod(m[i].str()));
  return n;
}

class ChartToolPictures : public MainFormTest {
 protected:
  // Runs the tool with the chart's dates and `args`, every path a device of `outputs`.
  int run(const std::vector<std::string>& args, platform::Outputs& outputs) {
    const auto parsed = parseChartToolArgs(with(args));
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options) return -1;
    const int status =
        chart_tool::runChartTool(toolRuntime, system, toolFiles, outputs, *parsed.options, err);
    if (toolRuntime.findForm(forms::kMainFormName))
      pngOfTheSurface = toolRuntime.qtForm(forms::kMainFormName)->pngBytes();
    if (toolRuntime.findForm(forms::kMainFormName))
      toolRuntime.closeForm(*toolRuntime.findForm(forms::kMainFormName));
    return status;
  }

  platform::qt::QtFormRuntime toolRuntime;
  FakeFiles toolFiles;
  std::ostringstream err;
  std::string pngOfTheSurface;
};

TEST_F(ChartToolPictures, AtScaleOneThePngIsTheSurfacesOwn) {
  DeviceOutputs plain, one;
  ASSERT_EQ(run({"--png", "/dev/a"}, plain), 0) << err.str();
  EXPECT_EQ(plain.written["/dev/a"], pngOfTheSurface);
  ASSERT_EQ(run({"--png", "/dev/a", "--scale", "1"}, one), 0) << err.str();
  EXPECT_EQ(one.written["/dev/a"], pngOfTheSurface);
  EXPECT_EQ(pngSize(one.written["/dev/a"]), std::make_pair(640, 521));
}

// Each scale's picture sizes: the PNG's pixels, the SVG's width, height and view box in pixels,
// and the PDF's page in points (72 to the inch, the picture at 96 dpi, rounded up to whole points:
// at 3 and 7 the rows are a quarter point past a whole one).
TEST_F(ChartToolPictures, EveryPictureHasTheSizeOfItsScale) {
  struct Case {
    const char* scale;
    int width, height;  // pixels: the surface's 640 x 521 times the scale, rounded up
  };
  for (const auto& c : std::vector<Case>{{"1", 640, 521},
                                         {"2", 1280, 1042},
                                         {"1.5", 960, 782},
                                         {"3", 1920, 1563},
                                         {"7", 4480, 3647}}) {
    SCOPED_TRACE(c.scale);
    DeviceOutputs outputs;
    ASSERT_EQ(
        run({"--png", "/dev/png", "--svg", "/dev/svg", "--pdf", "/dev/pdf", "--scale", c.scale},
            outputs),
        0)
        << err.str();
    EXPECT_EQ(pngSize(outputs.written["/dev/png"]), std::make_pair(c.width, c.height));

    const std::string& svg = outputs.written["/dev/svg"];
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // Its user units are the picture's pixels, whole: a reader at 96 dpi gets that many rows.
    EXPECT_EQ(numbers(svg, R"re(<svg[^>]* width="(\d+)px" height="(\d+)px")re"),
              (std::vector<double>{double(c.width), double(c.height)}))
        << svg.substr(0, 600);
    // The texts are text, not pixels.
    EXPECT_NE(svg.find("<text"), std::string::npos);

    const std::string& pdf = outputs.written["/dev/pdf"];
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    const auto box = numbers(pdf, R"re(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])re");
    ASSERT_EQ(box.size(), 2u) << pdf.substr(0, 800);
    // In whole points, never short of the picture: its last row stays on the page.
    EXPECT_EQ(box[0], std::ceil(c.width * 0.75));
    EXPECT_EQ(box[1], std::ceil(c.height * 0.75));
  }
}

TEST_F(ChartToolPictures, EachPictureGoesToStandardOutputWithTheBytesOfAFile) {
  for (const char* option : {"--png", "--svg"}) {
    SCOPED_TRACE(option);
    DeviceOutputs toFile, toStandardOutput;
    ASSERT_EQ(run({option, "/dev/a", "--scale", "2"}, toFile), 0) << err.str();
    ASSERT_EQ(run({option, "-", "--scale", "2"}, toStandardOutput), 0) << err.str();
    EXPECT_FALSE(toFile.written["/dev/a"].empty());
    EXPECT_EQ(toStandardOutput.standardOutput, toFile.written["/dev/a"]);
    EXPECT_TRUE(toStandardOutput.written.empty());
  }
  // A PDF carries the time it was made: the same page, the same size.
  DeviceOutputs pdf;
  ASSERT_EQ(run({"--pdf", "-", "--ops", "/dev/ops"}, pdf), 0) << err.str();
  EXPECT_EQ(pdf.standardOutput.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(numbers(pdf.standardOutput, R"re(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])re"),
            (std::vector<double>{480, 391}));
  EXPECT_EQ(pdf.written.count("/dev/ops"), 1u);
  EXPECT_TRUE(toolFiles.disk.empty());
}

// A picture's bytes are not written to a terminal; text outputs are.
TEST_F(ChartToolPictures, APictureOnATerminalIsRefusedBeforeAnythingIsWritten) {
  for (const char* option : {"--png", "--pdf"}) {
    SCOPED_TRACE(option);
    DeviceOutputs terminal;
    terminal.terminal = true;
    err.str("");
    EXPECT_EQ(run({option, "-", "--ops", "/dev/ops"}, terminal), 2);
    EXPECT_EQ(err.str(),
              std::string("tavimo-chart: ") + option +
                  " -: standard output is a terminal; redirect it to a file or a pipe\n");
    EXPECT_TRUE(terminal.standardOutput.empty());
    EXPECT_TRUE(terminal.written.empty());
  }
  DeviceOutputs terminal;
  terminal.terminal = true;
  ASSERT_EQ(run({"--svg", "-"}, terminal), 0) << err.str();
  EXPECT_EQ(terminal.standardOutput.rfind("<?xml", 0), 0u);
}

// --caption gives the pictures the window saves and copies, byte for byte; without it the
// pictures stay the surface's own, and the drawing log is the chart's either way.
TEST_F(ChartToolPictures, ACaptionMakesThePicturesTheWindowSaves) {
  system.date = "2024/03/15";
  startUp();
  loop.pass();
  showChart("山田花子", "2024", "3");
  const std::string windowPng = form->pictureBytes(platform::PictureFormat::Png, 1);
  const std::string windowSvg = form->pictureBytes(platform::PictureFormat::Svg, 1);
  const std::string windowScaled = form->pictureBytes(platform::PictureFormat::Png, 2);

  DeviceOutputs captioned, scaled, plain;
  ASSERT_EQ(run({"--name", "山田花子", "--caption", "--png", "/dev/png", "--svg", "/dev/svg",
                 "--ops", "/dev/ops"},
                captioned),
            0)
      << err.str();
  EXPECT_EQ(captioned.written["/dev/png"], windowPng);
  EXPECT_EQ(captioned.written["/dev/svg"], windowSvg);
  EXPECT_NE(windowSvg.find(">山田花子　1985年3月15日生　2024年3月</text>"), std::string::npos);
  ASSERT_EQ(run({"--name", "山田花子", "--caption", "--png", "/dev/png", "--scale", "2"}, scaled),
            0)
      << err.str();
  EXPECT_EQ(scaled.written["/dev/png"], windowScaled);

  ASSERT_EQ(
      run({"--name", "山田花子", "--png", "/dev/png", "--svg", "/dev/svg", "--ops", "/dev/ops"},
          plain),
      0)
      << err.str();
  EXPECT_EQ(plain.written["/dev/png"], pngOfTheSurface);
  EXPECT_NE(plain.written["/dev/png"], windowPng);
  EXPECT_EQ(plain.written["/dev/svg"].find("1985年3月15日生"), std::string::npos);
  EXPECT_EQ(plain.written["/dev/ops"], captioned.written["/dev/ops"]);
}

}  // namespace
}  // namespace tavimo::testing
