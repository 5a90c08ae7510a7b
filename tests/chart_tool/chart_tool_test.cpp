// tavimo-chart: its options, its refusals, and the same pixels as the main form.

#include "chart_tool/chart_tool.h"

#include <map>
#include <sstream>

#include "chart_tool/device_outputs.h"
#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

using chart_tool::parseChartToolArgs;

// A value may follow its option as the next word or after an equals sign; --month uses the second
// form here. --help and --version parse alone, without the otherwise required --birth and --month.
TEST(ChartToolArgs, ReadsEveryOption) {
  const auto p =
      parseChartToolArgs({"--birth", "1985-03-15", "--month=2024-06", "--today", "2024-06-10",
                          "--name", "山田", "--png", "a.png", "--ops", "-"});
  ASSERT_TRUE(p.options) << p.error;
  const auto& o = *p.options;
  EXPECT_EQ((std::vector{o.birthYear, o.birthMonth, o.birthDay, o.year, o.month}),
            (std::vector{1985, 3, 15, 2024, 6}));
  // The day is typed with dashes but kept with slashes, the form in which the fake system of these
  // tests gives its date.
  EXPECT_EQ(o.today, "2024/06/10");
  EXPECT_EQ(o.name, "山田");
  EXPECT_EQ(o.png, "a.png");
  EXPECT_EQ(o.ops, "-");
  EXPECT_TRUE(parseChartToolArgs({"--help"}).options->help);
  EXPECT_TRUE(parseChartToolArgs({"--version"}).options->version);
  const auto toStandardOutput =
      parseChartToolArgs({"--birth", "1985-03-15", "--month", "2024-06", "--png", "-"});
  ASSERT_TRUE(toStandardOutput.options) << toStandardOutput.error;
  EXPECT_EQ(toStandardOutput.options->png, "-");
}

// The messages carry neither the program's name nor a hint at --help; those are put around them
// when they are printed. -h counts as --help, so giving both is a repeat. --today must be a real
// day already here, so 2024-02-30 is refused by the parser.
TEST(ChartToolArgs, RefusesMalformedOptionsWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const auto& c : std::vector<Case>{
           {{"--month", "2024-06"}, "--birth is missing"},
           {{"--birth", "1985-03-15"}, "--month is missing"},
           {{"--birth", "1985-3-15", "--month", "2024-06"},
            "--birth must be YYYY-MM-DD: 1985-3-15"},
           {{"--birth", "1985-03-15", "--month", "2024/06"}, "--month must be YYYY-MM: 2024/06"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--today", "2024-02-30"},
            "--today must be a date YYYY-MM-DD: 2024-02-30"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--name", "é"},
            "--name has a character that Shift-JIS cannot hold"},
           {{"--birth", "1985-03-15", "--month"}, "--month needs a value"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--colour", "red"},
            "unknown option: --colour"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--png", "-", "--ops=-"},
            "--png and --ops cannot both be standard output"},
           // Each option once: a second one would silently win over the first.
           {{"--birth", "1985-03-15", "--month", "2024-06", "--png", "a.png", "--png", "b.png"},
            "--png is given more than once"},
           {{"--birth", "1985-03-15", "--month=2024-06", "--month", "2024-06"},
            "--month is given more than once"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--ics", "a.ics", "--ics-alarm",
             "--ics-alarm"},
            "--ics-alarm is given more than once"},
           {{"-h", "--help"}, "--help is given more than once"},
           // A control character in a name would break the calendar's lines.
           {{"--birth", "1985-03-15", "--month", "2024-06", "--name", "山田\n太郎"},
            "--name may not hold a line break or another control character"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--name", "a\tb"},
            "--name may not hold a line break or another control character"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--name", "a\x7f"},
            "--name may not hold a line break or another control character"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--name", "a\xc2\x85"},  // U+0085
            "--name may not hold a line break or another control character"},
           {{"--birth", "1985-03-15", "--month", "2024-06", "--partner", "1990-01-01",
             "--partner-name", "花子\r"},
            "--partner-name may not hold a line break or another control character"},
       }) {
    const auto p = parseChartToolArgs(c.args);
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.error, c.error);
  }
  // The characters next to the control ones are names' own.
  for (const char* name : {"山田 太郎", "a~",
                           "a\xc2\xa0"
                           "b",
                           "…"}) {
    // This rules out the control character message and no other, so a name may still be refused
    // for a different reason, such as Shift-JIS. The names sit right beside the refused ranges: ~
    // is 0x7E, one below 0x7F, and U+00A0 follows U+009F. The literal is split before the b
    // because a hex escape would take that letter as one more digit.
    const auto p =
        parseChartToolArgs({"--birth", "1985-03-15", "--month", "2024-06", "--name", name});
    EXPECT_EQ(p.error.find("control character"), std::string::npos) << name;
  }
}

// Adds a second form runtime and a file store of its own to the main form's fixture, so that the
// tool's chart and the main form's chart can be open side by side under the same form name.
class ChartToolTest : public MainFormTest {
 protected:
  // Parses and runs as one step and returns the exit status. The arguments must be ones the parser
  // accepts, since its result is dereferenced; refusals by the parser are tested on
  // parseChartToolArgs directly. Both streams keep their text from run to run within a test.
  int run(const std::vector<std::string>& args) {
    const auto parsed = parseChartToolArgs(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err);
  }
  platform::qt::QtFormRuntime toolRuntime;
  FakeFiles toolFiles;
  std::ostringstream out, err;
};

TEST_F(ChartToolTest, DrawsTheSamePixelsAsTheMainForm) {
  // The same day as --today below. The chart prints today's date and the days lived and marks the
  // day with a box, so a different day would change pixels.
  system.date = "2024/06/10";
  startUp();
  loop.pass();
  type(forms::box::kBirthYear, "1985");
  type(forms::box::kBirthMonth, "3");
  type(forms::box::kBirthDay, "15");
  type(forms::box::kDisplayYear, "2024");
  type(forms::box::kDisplayMonth, "6");
  form->setText(forms::box::kName, "山田");
  click(forms::main::kShowButton);
  runPasses();

  ASSERT_EQ(run({"--birth", "1985-03-15", "--month", "2024-06", "--today", "2024-06-10", "--name",
                 "山田", "--png", "/out/chart.png", "--ops", "/out/chart.jsonl"}),
            0)
      << err.str();
  // The tool's form is still open after the run, so its raster can be read straight from its
  // runtime.
  const auto& tool = toolRuntime.qtForm(forms::kMainFormName)->raster();
  const auto& main = form->raster();
  // The loop below reads both rasters within the main form's bounds, so unequal sizes have to end
  // the test first.
  ASSERT_EQ(tool.width(), main.width());
  ASSERT_EQ(tool.height(), main.height());
  // Counting gives one failure with the number of wrong pixels instead of a message for each of
  // them.
  int differing = 0;
  for (int y = 0; y < main.height(); ++y)
    for (int x = 0; x < main.width(); ++x) differing += !(tool.at(x, y) == main.at(x, y));
  EXPECT_EQ(differing, 0);

  // The files hold the picture and the log of the chart alone.
  const auto& png = toolFiles.disk["/out/chart.png"].data;
  // A PNG file starts with the byte 0x89, so the letters begin at index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto& ops = toolFiles.disk["/out/chart.jsonl"].data;
  EXPECT_EQ(ops.substr(0, ops.find('\n')), R"({"op":"clear","color":14})");
  // 10 June 2024 is serial day 739047 and 15 March 1985 is 724715: 739047 - 724715 = 14332.
  EXPECT_NE(ops.find(R"("text":"誕生日から今日(2024/06/10)まで 14,332日です。")"),
            std::string::npos);

  // On pixels: the underscores of row 0 join into one red rule from x 120 to 623, and the today
  // box is yellow around the date of the 10th.
  const platform::Rgb red{255, 0, 0}, yellow{255, 255, 0};
  bool ruled = false;
  // The exact height of the rule is left open within 16 pixel rows, but its length is not: one row
  // must be red in all 623 - 120 + 1 = 504 columns, so a gap of a single pixel between two
  // underscores fails.
  for (int y = 224; y <= 239 && !ruled; ++y) {
    int run = 0;
    for (int x = 120; x <= 623; ++x) run += main.at(x, y) == red;
    ruled = run == 504;
  }
  EXPECT_TRUE(ruled);
  // The two points differ in both x and y, so one straight horizontal or vertical line could not
  // satisfy both.
  EXPECT_EQ(main.at(281, 142), yellow);
  EXPECT_EQ(main.at(267, 154), yellow);
}

// These dates have the right shape and pass the parser; runChartTool refuses them with status 2.
// For the limit on years, 1000 + 1028 = 2028, so 2029-06 is past it.
TEST_F(ChartToolTest, RefusedDatesNameTheFaultAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  for (const auto& c : std::vector<Case>{
           {{"--birth", "1900-02-29", "--month", "2024-06"}, "--birth: the day 29 is refused"},
           {{"--birth", "1990-13-01", "--month", "2024-06"}, "--birth: the month 13 is refused"},
           {{"--birth", "0000-01-01", "--month", "2024-06"}, "--birth: the year 0 is refused"},
           {{"--birth", "1990-05-15", "--month", "1990-04"},
            "--month is before the month of birth 1990-05-15"},
           {{"--birth", "7370-06-11", "--month", "7370-05"},
            "--month is before the month of birth 7370-06-11"},
           {{"--birth", "1000-05-15", "--month", "2029-06"},
            "--month must be within 1028 years after the birth year"},
           {{"--birth", "1990-05-15", "--month", "2024-13"}, "--month: the month 13 is refused"},
       }) {
    // The stream is shared by the cases, and the exact comparison below needs this case's message
    // alone.
    err.str("");
    auto args = c.args;
    // An output is asked for in each case; without one, the empty disk would not show that the
    // refusal comes before any writing.
    args.insert(args.end(), {"--png", "/out/x.png"});
    EXPECT_EQ(run(args), 2);
    EXPECT_EQ(err.str(), std::string("tavimo-chart: ") + c.message + "\n");
    EXPECT_TRUE(toolFiles.disk.empty());
    // The form stays open even after a refusal, so it is closed here to let the next case start
    // without it.
    toolRuntime.closeForm(*toolRuntime.findForm(forms::kMainFormName));
  }
}

TEST_F(ChartToolTest, AnUnwritableOutputLeavesNoPartialFile) {
  toolFiles.failing = FileStep::Flush;
  EXPECT_EQ(run({"--birth", "1990-05-15", "--month", "2024-06", "--today", "2024-06-10", "--png",
                 "/out/x.png"}),
            2);
  // A search backwards from position 0 can match only at the start, so this checks the beginning
  // and leaves the reason after it open. The first line break must then be the last character,
  // which makes the message a single line.
  EXPECT_EQ(err.str().rfind("tavimo-chart: cannot write --png /out/x.png: ", 0), 0u) << err.str();
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
  EXPECT_TRUE(toolFiles.disk.empty());
}

TEST_F(ChartToolTest, WritesTheLogToStandardOutput) {
  EXPECT_EQ(
      run({"--birth", "1990-05-15", "--month", "2024-03", "--today", "2024-03-10", "--ops", "-"}),
      0);
  // 33 years from 15 May 1990 are 12053 days with their 8 leap days, and 300 more lead to 10 March
  // 2024.
  EXPECT_NE(out.str().find("誕生日から今日(2024/03/10)まで 12,353日です。"), std::string::npos);
  EXPECT_TRUE(toolFiles.disk.empty());
}

TEST_F(ChartToolTest, OutputsGoWhereThePathSaysWithTheSameBytes) {
  const std::vector<std::string> chart{"--birth", "1990-05-15", "--month",
                                       "2024-03", "--today",    "2024-03-10"};
  // The chart's own options stay fixed, so two runs can differ in where their outputs go and in
  // nothing else.
  auto withOutputs = [&](std::vector<std::string> outputs) {
    auto args = chart;
    args.insert(args.end(), outputs.begin(), outputs.end());
    const auto parsed = parseChartToolArgs(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return *parsed.options;
  };
  // Uses the overload that takes the outputs from the caller, and closes the form whatever the
  // status, so that the next run opens a new one.
  auto once = [&](platform::Outputs& outputs, const std::vector<std::string>& args) {
    const int status =
        chart_tool::runChartTool(toolRuntime, system, toolFiles, outputs, withOutputs(args), err);
    toolRuntime.closeForm(*toolRuntime.findForm(forms::kMainFormName));
    return status;
  };

  DeviceOutputs toFiles;
  ASSERT_EQ(once(toFiles, {"--png", "/dev/a", "--ops", "/dev/b"}), 0) << err.str();
  // The parser refuses two outputs on standard output at once, so the picture and the log take
  // turns there, each compared with the bytes the first run wrote to its device.
  DeviceOutputs pngOut, opsOut;
  ASSERT_EQ(once(pngOut, {"--png", "-", "--ops", "/dev/b"}), 0) << err.str();
  ASSERT_EQ(once(opsOut, {"--png", "/dev/a", "--ops", "-"}), 0) << err.str();
  EXPECT_EQ(pngOut.standardOutput, toFiles.written["/dev/a"]);
  EXPECT_EQ(opsOut.standardOutput, toFiles.written["/dev/b"]);
  EXPECT_EQ(pngOut.standardOutput.substr(1, 3), "PNG");
  EXPECT_TRUE(toolFiles.disk.empty());  // a device is never replaced

  DeviceOutputs full;
  EXPECT_EQ(once(full, {"--ops", "/dev/full"}), 2);
  // The stream was not cleared since the three good runs, so the exact match also shows that they
  // reported nothing.
  EXPECT_EQ(err.str(),
            "tavimo-chart: cannot write --ops /dev/full: write /dev/full: No space left\n");
}

}  // namespace
}  // namespace tavimo::testing
