// tavimo-chart --months: the count refused or read, the run of months and their file names, and
// each month of a run as a run of that month alone gives it.

#include <sstream>

#include "chart_tool/chart_tool.h"
#include "chart_tool/month_run.h"
#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

using chart_tool::monthFilePath;
using chart_tool::monthRun;
using chart_tool::parseChartToolArgs;
using chart_tool::YearMonth;

// Puts a valid birth date and month in front of each case's own options, so that a refusal can
// only come from the options under test.
std::vector<std::string> dated(std::vector<std::string> more) {
  std::vector<std::string> args{"--birth", "1985-03-15", "--month", "2024-06"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// With no --months the count is 1. The text is read as decimal whatever its leading zeros: "012"
// gives 12, not the octal 10.
TEST(ChartToolMonthsArgs, ReadsTheCountOneWhenLeftOut) {
  EXPECT_EQ(parseChartToolArgs(dated({"--ics", "c.ics"})).options->months, 1);
  for (const auto& [text, count] :
       std::vector<std::pair<std::string, int>>{{"1", 1}, {"3", 3}, {"120", 120}, {"012", 12}}) {
    const auto p = parseChartToolArgs(dated({"--months", text, "--days", "d.csv"}));
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->months, count) << text;
  }
  // One file of all the months may be standard output; --png, --svg and --ops of one month too.
  for (const auto& more : std::vector<std::vector<std::string>>{{"--months=12", "--pdf", "-"},
                                                                {"--months", "2", "--ics", "-"},
                                                                {"--months", "5", "--days=-"},
                                                                {"--months", "1", "--png", "-"}})
    EXPECT_TRUE(parseChartToolArgs(dated(more)).options) << more[0];
}

// The whole text must be a number in range: signs, spaces, fractions and trailing letters are
// refused and quoted back as typed. An empty value and a missing value each have their own
// message. --compatibility doesn't count as an output for --months, and a file-per-month option
// with "-" is refused above 1 even when another output is a file.
TEST(ChartToolMonthsArgs, RefusesBadCountsWithOneLine) {
  struct Case {
    std::vector<std::string> more;
    const char* error;
  };
  for (const auto& c : std::vector<Case>{
           {{"--months", "0", "--ics", "c"}, "--months must be a whole number from 1 to 120: 0"},
           {{"--months", "121", "--ics", "c"},
            "--months must be a whole number from 1 to 120: 121"},
           {{"--months", "3x", "--ics", "c"}, "--months must be a whole number from 1 to 120: 3x"},
           {{"--months", "-1", "--ics", "c"}, "--months must be a whole number from 1 to 120: -1"},
           {{"--months", "+3", "--ics", "c"}, "--months must be a whole number from 1 to 120: +3"},
           {{"--months", " 3", "--ics", "c"}, "--months must be a whole number from 1 to 120:  3"},
           {{"--months", "2.0", "--ics", "c"},
            "--months must be a whole number from 1 to 120: 2.0"},
           {{"--months", "1000", "--ics", "c"},
            "--months must be a whole number from 1 to 120: 1000"},
           {{"--months", "", "--ics", "c"}, "--months needs a number from 1 to 120"},
           {{"--ics", "c", "--months"}, "--months needs a value"},
           {{"--months", "3"}, "--months needs --png, --svg, --pdf, --ops, --ics or --days"},
           {{"--months", "3", "--partner", "1992-01-01", "--compatibility"},
            "--months needs --png, --svg, --pdf, --ops, --ics or --days"},
           {{"--months", "2", "--png", "-"},
            "--png - cannot take --months above 1: it writes a file a month"},
           {{"--months", "2", "--svg", "-", "--ics", "c"},
            "--svg - cannot take --months above 1: it writes a file a month"},
           {{"--months", "2", "--ops", "-"},
            "--ops - cannot take --months above 1: it writes a file a month"},
       }) {
    const auto p = parseChartToolArgs(dated(c.more));
    EXPECT_FALSE(p.options) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

// The year turns over after month 12, and the run is cut short at 9999-12 instead of failing. From
// 0001-01, 120 months are ten whole years and end at 0010-12; from 9999-11, a count of 4 gives
// just two months.
TEST(MonthRun, CrossesTheYearEndAndStopsAfter9999_12) {
  EXPECT_EQ(monthRun({2024, 11}, 3), (std::vector<YearMonth>{{2024, 11}, {2024, 12}, {2025, 1}}));
  EXPECT_EQ(monthRun({2024, 3}, 1), (std::vector<YearMonth>{{2024, 3}}));
  EXPECT_EQ(monthRun({1, 1}, 120).back(), (YearMonth{10, 12}));
  EXPECT_EQ(monthRun({9999, 11}, 4), (std::vector<YearMonth>{{9999, 11}, {9999, 12}}));
  EXPECT_EQ(monthRun({9999, 12}, 120), (std::vector<YearMonth>{{9999, 12}}));
}

// The extension starts at the last dot of the file name itself. A dot in a folder name (a.b)
// doesn't count, nor does one that begins the name (.hidden), so the month then goes at the end.
// The year is padded to four digits and the month to two: year 1 gives 0001.
TEST(MonthRun, PutsTheMonthBeforeTheExtension) {
  for (const auto& [path, named] : std::vector<std::pair<std::string, std::string>>{
           {"out.png", "out-2024-03.png"},
           {"/tmp/a.b/chart.svg", "/tmp/a.b/chart-2024-03.svg"},
           {"/tmp/a.b/chart", "/tmp/a.b/chart-2024-03"},
           {"log.ops.jsonl", "log.ops-2024-03.jsonl"},
           {".png", ".png-2024-03"},
           {"/tmp/.hidden", "/tmp/.hidden-2024-03"},
       })
    EXPECT_EQ(monthFilePath(path, {2024, 3}), named);
  EXPECT_EQ(monthFilePath("x.png", {1, 12}), "x-0001-12.png");
}

// Runs the tool in a runtime and on a fake disk of its own. The disk keeps its files from one run
// to the next within a test, so runs to be compared write to different folders.
class ChartToolMonthsTest : public MainFormTest {
 protected:
  // Puts the fixture's birth date, a fixed today and the name before the given arguments; a test
  // that needs another birth date sets `birth` first. The caller still has to give --month.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--birth", birth, "--today", "2024-03-10", "--name", "山田"});
    const auto parsed = parseChartToolArgs(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    // Cleared before each run, so a check of err sees the messages of the last run alone.
    err.str("");
    const int status =
        chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err);
    // The run can leave its main form open in toolRuntime; it is closed here so that the next run
    // in the same test starts without it.
    if (auto* tool = toolRuntime.findForm(forms::kMainFormName)) toolRuntime.closeForm(*tool);
    return status;
  }
  // The count is checked before the lookup because disk[path] would add an empty entry for a
  // missing file, which would hide the absence and change the disk's size.
  std::string file(const std::string& path) {
    EXPECT_TRUE(toolFiles.disk.count(path)) << path;
    return toolFiles.disk[path].data;
  }
  std::string birth = "1985-03-15";
  platform::qt::QtFormRuntime toolRuntime;
  FakeFiles toolFiles;
  std::ostringstream out, err;
};

// From December over the year end to a leap February: each month's PNG, SVG and log are the
// bytes of that month's own run, and the day tables are the months' own, the CSV's header once.
TEST_F(ChartToolMonthsTest, EachMonthIsWhatItsOwnRunWrites) {
  const std::vector<std::string> months{"2023-12", "2024-01", "2024-02"};
  ASSERT_EQ(run({"--month", months[0], "--months", "3", "--png", "/n/c.png", "--svg", "/n/c.svg",
                 "--ops", "/n/c.jsonl", "--days", "/n/d.csv"}),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  // --days-format sets the form of the day table, so the JSON lines need a second run under
  // another file name.
  ASSERT_EQ(
      run({"--month", months[0], "--months", "3", "--days", "/n/d.jsonl", "--days-format", "json"}),
      0)
      << err.str();
  std::string csv, jsonLines;
  for (const std::string& m : months) {
    // Every pass writes the same /1 names again, so the comparisons and the joining of the tables
    // must come before the next month's run.
    ASSERT_EQ(run({"--month", m, "--png", "/1/c.png", "--svg", "/1/c.svg", "--ops", "/1/c.jsonl",
                   "--days", "/1/d.csv"}),
              0)
        << err.str();
    ASSERT_EQ(run({"--month", m, "--days", "/1/d.jsonl", "--days-format", "json"}), 0);
    EXPECT_EQ(file("/n/c-" + m + ".png"), file("/1/c.png")) << m;
    EXPECT_EQ(file("/n/c-" + m + ".svg"), file("/1/c.svg")) << m;
    EXPECT_EQ(file("/n/c-" + m + ".jsonl"), file("/1/c.jsonl")) << m;
    const std::string table = file("/1/d.csv");
    // The first table is kept whole. Later ones lose everything up to and including their first
    // CRLF, which is the header line; the 2 is the length of that CRLF.
    csv += csv.empty() ? table : table.substr(table.find("\r\n") + 2);
    jsonLines += file("/1/d.jsonl");
  }
  EXPECT_EQ(file("/n/d.csv"), csv);
  EXPECT_EQ(file("/n/d.jsonl"), jsonLines);
  EXPECT_NE(csv.find("\r\n2024-02-29,"), std::string::npos);
  // Each line ends in one newline, the last one too: the header, then the days of December,
  // January and February 2024, 92 in all.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 31 + 31 + 29);
  // The run's own names only: no file without the month in its name.
  EXPECT_FALSE(toolFiles.disk.count("/n/c.png"));
}

// With --caption each month's picture says its own month.
TEST_F(ChartToolMonthsTest, EachMonthsPictureHasItsOwnCaption) {
  ASSERT_EQ(run({"--month", "2024-03", "--months", "2", "--caption", "--svg", "/n/c.svg"}), 0)
      << err.str();
  // The enclosing > and </text> pin the whole caption, so extra text before or after it would fail
  // too. The name and birth date are those run() puts in.
  EXPECT_NE(file("/n/c-2024-03.svg").find(">山田　1985年3月15日生　2024年3月</text>"),
            std::string::npos);
  EXPECT_NE(file("/n/c-2024-04.svg").find(">山田　1985年3月15日生　2024年4月</text>"),
            std::string::npos);
}

TEST_F(ChartToolMonthsTest, MonthsPast9999_12AreLeftOutWithANote) {
  // The chart reaches 1028 years past the birth year, so a birth in 9000 lets 9999 through and
  // leaves the calendar's last year as the only limit met.
  birth = "9000-01-01";
  // Four months from 9999-11 would end in 10000-02. The run still succeeds with status 0, and the
  // cut is told on err alone.
  ASSERT_EQ(run({"--month", "9999-11", "--months", "4", "--days", "/n/d.csv", "--png", "/n/c.png",
                 "--ics", "/n/c.ics"}),
            0);
  EXPECT_EQ(err.str(),
            "tavimo-chart: --months: a calendar file holds the years 1 to 9999, not the year "
            "10000; the months end at 9999-12\n");
  const std::string table = file("/n/d.csv");
  // Finds the start of the last row. The table's final CRLF begins at size - 2, so searching back
  // from size - 3 passes over it and finds the CRLF before the last row; 2 further on is the row's
  // date.
  EXPECT_EQ(table.substr(table.rfind("\r\n", table.size() - 3) + 2, 11), "9999-12-31,");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 30 + 31);
  EXPECT_TRUE(toolFiles.disk.count("/n/c-9999-12.png"));
  EXPECT_FALSE(toolFiles.disk.count("/n/c-10000-01.png"));
  EXPECT_EQ(toolFiles.disk.size(), 4u);  // two pictures, the calendar, the table
}

// Unlike months past 9999-12, a month out of the chart's reach refuses the whole run: the months
// before it aren't written either.
TEST_F(ChartToolMonthsTest, AMonthTheChecksRefuseWritesNothing) {
  birth = "1000-05-15";  // the chart reaches 1028 years after the birth year: 2028-12
  // Three months from 2028-11 end at 2029-01, one month past the reach, though the first two could
  // be drawn.
  EXPECT_EQ(run({"--month", "2028-11", "--months", "3", "--png", "/n/c.png", "--days", "/n/d"}), 2);
  EXPECT_EQ(err.str(),
            "tavimo-chart: --months reaches 2029-01: --month must be within 1028 years after the "
            "birth year\n");
  EXPECT_TRUE(toolFiles.disk.empty());
  // One month fewer ends exactly on the last month allowed, 2028-12, and passes.
  EXPECT_EQ(run({"--month", "2028-11", "--months", "2", "--png", "/n/c.png"}), 0) << err.str();
}

}  // namespace
}  // namespace tavimo::testing
