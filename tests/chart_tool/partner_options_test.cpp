// tavimo-chart's second person: --partner, --partner-name and --compatibility.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <sstream>

#include "chart/partner_curves.h"
#include "chart_tool/chart_tool.h"
#include "chart_tool/legend_name.h"
#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

using chart_tool::parseChartToolArgs;

// Holds a runtime and a fake disk apart from the window's. The disk lasts through a test, so a
// later run replaces files of the same name.
class ChartToolPartner : public MainFormTest {
 protected:
  // Parses and runs the arguments; the exit status, standard output and the error line.
  struct Run {
    int status;
    std::string out, err;
  };
  // A refusal by the parser never reaches runChartTool, so it is given the same shape here: status
  // 2, nothing on standard output, and the prefixed line. The table below can then mix refusals
  // from both places.
  Run run(const std::vector<std::string>& args) {
    const auto parsed = parseChartToolArgs(args);
    if (!parsed.options) return {2, "", "tavimo-chart: " + parsed.error + "\n"};
    std::ostringstream out, err;
    const int status =
        chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err);
    if (auto* shown = toolRuntime.findForm(forms::kMainFormName)) toolRuntime.closeForm(*shown);
    return {status, out.str(), err.str()};
  }
  platform::qt::QtFormRuntime toolRuntime;
  FakeFiles toolFiles;
};

// Covers the one line of percentages, its JSON form, and the refusals. --compatibility needs no
// --month and gives the same kind of line with one; it takes standard output, so "--ops -" beside
// it is refused.
TEST_F(ChartToolPartner, CompatibilityAndItsRefusalsAsATable) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  };
  // The start shared by the refusals of a partner date. A row whose err begins with 9999 holds
  // just the rest of that message, and the check below joins the two.
  const std::string bad = "tavimo-chart: --partner must be a date YYYY-MM-DD from the year 1 to ";
  // The figures fit (1 + cos(2π × days / period)) / 2 with periods of 23, 28 and 33 days: 21 of 23
  // gives 93%, 8 of 28 gives 39%, 2 of 33 gives 96%, and their mean is 76%. In the third row the
  // leap day makes the dates two days apart, which gives 93, 95 and 96.
  for (const Case& c : std::vector<Case>{
           // 596 days apart: 21, 8 and 2 days into the periods.
           {{"--birth", "1990-05-15", "--partner", "1992-01-01", "--compatibility"},
            0,
            "身体 93% 感情 39% 知性 96% 総合 76%\n",
            ""},
           {{"--birth", "1990-05-15", "--partner=1990-05-15", "--compatibility", "--month",
             "2024-06"},
            0,
            "身体 100% 感情 100% 知性 100% 総合 100%\n",
            ""},
           {{"--birth", "2024-02-28", "--partner", "2024-03-01", "--compatibility", "--days-format",
             "json"},
            0,
            "{\"physical\":93,\"sensitivity\":95,\"intellectual\":96,\"overall\":95}\n",
            ""},
           {{"--birth", "1990-05-15", "--partner", "1990-02-30", "--compatibility"},
            2,
            "",
            "9999: 1990-02-30\n"},
           {{"--birth", "1990-05-15", "--partner", "0000-01-01", "--compatibility"},
            2,
            "",
            "9999: 0000-01-01\n"},
           {{"--birth", "1990-05-15", "--partner", "1992/01/01"}, 2, "", "9999: 1992/01/01\n"},
           {{"--birth", "1990-05-15", "--partner", "1992-01-01", "--png", "p.png"},
            2,
            "",
            "tavimo-chart: --month is missing\n"},
           {{"--birth", "1990-05-15", "--partner", "1992-01-01", "--compatibility", "--ops", "-",
             "--month", "2024-06"},
            2,
            "",
            "tavimo-chart: only one output can be standard output\n"},
           // The person's own date still passes the program's checks.
           {{"--birth", "1990-02-30", "--partner", "1992-01-01", "--compatibility"},
            2,
            "",
            "tavimo-chart: --birth: the day 30 is refused\n"},
           {{"--birth", "1990-05-15", "--partner", "1992-01-01", "--partner-name", "é"},
            2,
            "",
            "tavimo-chart: --partner-name has a character that Shift-JIS cannot hold\n"},
       }) {
    // Joined so that a failing row is reported with its whole command line.
    std::string args;
    for (const auto& a : c.args) args += a + " ";
    SCOPED_TRACE(args);
    const Run r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    if (std::string(c.err).starts_with("9999"))
      EXPECT_EQ(r.err, bad + c.err);
    else
      EXPECT_EQ(r.err, c.err);
  }
  EXPECT_TRUE(toolFiles.disk.empty());
}

// The overlay goes into every picture: the drawing log holds the partner's points and legend,
// and the PNG differs from the chart without them only where those are drawn.
TEST_F(ChartToolPartner, TheOverlayIsInEveryPicture) {
  const std::vector<std::string> chart{"--birth", "1990-05-15", "--month", "2024-06",
                                       "--today", "2024-06-10", "--png",   "/o/c.png",
                                       "--svg",   "/o/c.svg",   "--ops",   "/o/c.jsonl"};
  ASSERT_EQ(run(chart).status, 0);
  // A copy, not a reference: the next run writes the same paths again.
  const auto plain = toolFiles.disk;
  auto withPartner = chart;
  withPartner.insert(withPartner.end(),
                     {"--partner", "1992-01-01", "--partner-name", "花子", "--days", "/o/d.csv"});
  const Run r = run(withPartner);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto& ops = toolFiles.disk["/o/c.jsonl"].data;
  // The raw string needs the x delimiter because the text itself holds a parenthesis followed by a
  // quote, which would end a plain one.
  EXPECT_NE(ops.find(R"x("text":"相手 花子 (1992/01/01 生)")x"), std::string::npos);
  EXPECT_NE(ops.find(R"("op":"point")"), std::string::npos);
  EXPECT_GT(ops.size(), plain.at("/o/c.jsonl").data.size());
  EXPECT_NE(toolFiles.disk["/o/c.png"].data, plain.at("/o/c.png").data);
  EXPECT_NE(toolFiles.disk["/o/c.svg"].data.find("相手"), std::string::npos);
  EXPECT_EQ(plain.at("/o/c.svg").data.find("相手"), std::string::npos);

  // The day table stays the person's: the same as without the partner.
  auto days = chart;
  // Another file name keeps both tables on the disk for the comparison.
  days.insert(days.end(), {"--days", "/o/d0.csv"});
  ASSERT_EQ(run(days).status, 0);
  EXPECT_EQ(toolFiles.disk["/o/d.csv"].data, toolFiles.disk["/o/d0.csv"].data);
}

// A name longer than the legend line's room is cut with 「…」 there, and only there.
TEST(LegendName, CutToTheLegendsRoomWithAnEllipsis) {
  auto times = [](const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
  };
  struct Case {
    std::string name, fitted;
  };
  for (const auto& c : std::vector<Case>{
           {"", ""},
           {"花子", "花子"},
           {times("あ", 9), times("あ", 9)},              // 18 columns: the room, whole
           {"a" + times("あ", 8), "a" + times("あ", 8)},  // 17
           {"a" + times("あ", 9), "a" + times("あ", 7) + "…"},
           {times("あ", 10), times("あ", 8) + "…"},
           {times("a", 18), times("a", 18)},
           {times("a", 19), times("a", 16) + "…"},
           {times("ｱ", 19), times("ｱ", 16) + "…"},  // half-width katakana: one column each
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chart_tool::fitLegendName(c.name), c.fitted);
  }
}

// Compares the picture with a 42-column name against one with no name: right of where the longest
// legend line can end, both must show the same pixels.
TEST_F(ChartToolPartner, ALongNameStaysInsideThePicture) {
  std::string longName;
  for (int i = 0; i < 21; ++i) longName += "長";
  const std::vector<std::string> chart{"--birth",   "1990-05-15", "--month", "2024-06",
                                       "--today",   "2024-06-10", "--png",   "/o/c.png",
                                       "--partner", "1992-01-01", "--ops",   "/o/c.jsonl"};
  ASSERT_EQ(run(chart).status, 0);
  // Decoded before the second run, which replaces /o/c.png.
  const QImage unnamed =
      QImage::fromData(QByteArray::fromStdString(toolFiles.disk["/o/c.png"].data));
  auto named = chart;
  named.insert(named.end(), {"--partner-name", longName, "--ics", "/o/c.ics"});
  const Run r = run(named);
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage cut = QImage::fromData(QByteArray::fromStdString(toolFiles.disk["/o/c.png"].data));
  // A null image has width 0, so the loop below would compare nothing and pass.
  ASSERT_FALSE(cut.isNull());
  // The legend line's last columns are as without a name: the date ends before them.
  const int lineEnd = chart::kLegendTextX + 8 * (chart::kLegendNameColumns + 21);
  ASSERT_LE(lineEnd, 640);
  for (int y = 476; y < 500; ++y)
    for (int x = lineEnd; x < cut.width(); ++x)
      ASSERT_EQ(cut.pixel(x, y), unnamed.pixel(x, y)) << x << "," << y;
  // These characters take 3 bytes each in UTF-8, so 8 * 3 bytes are eight whole characters: 16
  // columns, and the ellipsis fills the other two.
  EXPECT_NE(toolFiles.disk["/o/c.jsonl"].data.find("\"text\":\"相手 " + longName.substr(0, 8 * 3) +
                                                   "… (1992/01/01 生)\""),
            std::string::npos);
}

}  // namespace
}  // namespace tavimo::testing
