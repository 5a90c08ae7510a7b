// The day list in the window against tavimo-chart --days for the same month: each row's cells and
// copy line against the day table's line, and the words on the coming days against the table's
// runs of marked days.

#include <QTableWidget>
#include <chrono>
#include <sstream>

#include "chart/day_marks.h"
#include "chart_tool/chart_tool.h"
#include "chart_tool/options.h"
#include "forms/forms.h"
#include "platform/qt/dialogs/day_list_window.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

constexpr int kFirstCautionRow = 8;

struct DayListCase {
  const char* what;
  const char* birthYear;
  const char* birthMonth;
  const char* birthDay;
  const char* year;
  const char* month;
  const char* today;  // the system date, as the window reads it
  int todayRow;       // the day marked today; 0: none
  int from;           // the first day of the coming days; 0: the month is past
};

void PrintTo(const DayListCase& c, std::ostream* out) {
  *out << c.what;
}

const DayListCase kCases[] = {
    {"a leap February, drawn on the 29th", "2000", "2", "29", "2024", "2", "2024/02/29", 29, 29},
    {"the month of birth, long past", "1985", "3", "15", "1985", "3", "2024/03/10", 0, 0},
    {"this month, from today", "1985", "3", "15", "2024", "3", "2024/03/10", 10, 10},
    {"the last month, from its 1st", "9000", "1", "1", "9999", "12", "2024/03/10", 0, 1},
    {"the busiest month, on its last day", "1985", "3", "15", "2043", "5", "2043/05/31", 31, 31},
};

// The day table's lines without their header, each split at its commas.
std::vector<std::vector<std::string>> tableLines(const std::string& csv) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    lines.push_back(cells);
  }
  return lines;
}

// "-12" as the day table has it, as the tip shows it.
std::string shownPercent(const std::string& cell) {
  if (cell == "0") return "0%";
  return cell[0] == '-' ? "\u2212" + cell.substr(1) + "%" : "+" + cell + "%";
}

bool marked(const std::vector<std::string>& line, int row) {
  return line.at(4 + std::size_t(row)) == "1";
}

std::string titles(const std::vector<std::string>& line, int first, int end) {
  std::string words;
  for (int row = first; row < end; ++row)
    if (marked(line, row)) words += (words.empty() ? "" : "、") + chart::rowTitle(row);
  return words;
}

class DayListRows : public MainFormTest, public ::testing::WithParamInterface<DayListCase> {
 protected:
  // tavimo-chart --days of the case, or nothing when it refuses the month.
  std::optional<std::string> toolTable(const DayListCase& c) {
    char birth[16], month[16];
    std::snprintf(birth, sizeof birth, "%04d-%02d-%02d", std::atoi(c.birthYear),
                  std::atoi(c.birthMonth), std::atoi(c.birthDay));
    std::snprintf(month, sizeof month, "%04d-%02d", std::atoi(c.year), std::atoi(c.month));
    std::string today = c.today;
    std::replace(today.begin(), today.end(), '/', '-');
    const auto parsed = chart_tool::parseChartToolArgs(
        {"--birth", birth, "--month", month, "--today", today, "--days", "days.csv"});
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::ostringstream out, err;
    FakeFiles toolFiles;
    platform::qt::QtFormRuntime toolRuntime;
    if (chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err) != 0)
      return std::nullopt;
    return toolFiles.disk.at("days.csv").data;
  }

  // The window's day list of the case, opened from the chart's menu after 表示.
  platform::qt::DayListWindow& openedList(const DayListCase& c) {
    system.date = c.today;
    startUp();
    type(forms::box::kBirthYear, c.birthYear);
    type(forms::box::kBirthMonth, c.birthMonth);
    type(forms::box::kBirthDay, c.birthDay);
    type(forms::box::kDisplayYear, c.year);
    type(forms::box::kDisplayMonth, c.month);
    click(forms::main::kShowButton);
    runPasses();
    runtime.queueEvent(*form, std::string(forms::main::kPicture),
                       std::string(forms::main::kDayListItem));
    runPasses();
    EXPECT_NE(runtime.dayListWindow(), nullptr);
    return *runtime.dayListWindow();
  }
};

TEST_P(DayListRows, EachRowIsItsLineOfTheDayTable) {
  using namespace std::chrono;
  static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  const DayListCase& c = GetParam();
  const auto table = toolTable(c);
  ASSERT_TRUE(table);
  const auto lines = tableLines(*table);
  platform::qt::DayListWindow& list = openedList(c);
  QTableWidget* shown = list.table();
  ASSERT_EQ(shown->rowCount(), int(lines.size()));
  const int year_ = std::atoi(c.year), month_ = std::atoi(c.month);
  int markedCells = 0;
  for (int d = 1; d <= int(lines.size()); ++d) {
    const auto& line = lines[std::size_t(d - 1)];
    SCOPED_TRACE(line[0]);
    const auto cell = [&](int column) { return shown->item(d - 1, column)->text().toStdString(); };
    const weekday wd{
        sys_days(year_month_day{year(year_), month(unsigned(month_)), day(unsigned(d))})};
    EXPECT_EQ(cell(0), std::to_string(month_) + "月" + std::to_string(d) + "日" +
                           (d == c.todayRow ? "(今日)" : ""));
    EXPECT_EQ(cell(1), kWeekdays[wd.c_encoding()]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cell(2 + k), shownPercent(line[1 + std::size_t(k)]));
    EXPECT_EQ(cell(5), titles(line, 0, kFirstCautionRow));
    EXPECT_EQ(cell(6), titles(line, kFirstCautionRow, chart::kRowCount));
    markedCells += !cell(5).empty() + !cell(6).empty();
    EXPECT_EQ(shown->item(d - 1, 0)->font().bold(), d == c.todayRow);

    // Copied as a spreadsheet reads it: the table's date and numbers, the same words.
    shown->clearSelection();
    shown->selectRow(d - 1);
    EXPECT_EQ(list.selectedRowsText().toStdString(), line[0] + "\t" + cell(1) + "\t" + line[1] +
                                                         "%\t" + line[2] + "%\t" + line[3] + "%\t" +
                                                         cell(5) + "\t" + cell(6) + "\n");
  }
  EXPECT_GT(markedCells, 5);
}

// The runs of one kind of row from `from` on, the first day cut to it, by first day and row:
// "3月18日〜19日 運転 事故 注意日".
std::vector<std::string> comingRuns(const std::vector<std::vector<std::string>>& lines, int month,
                                    int from, int first, int end, bool onlyTheFirstDay) {
  std::vector<std::pair<int, std::string>> runs;  // by first day, then the rows' order
  for (int row = first; row < end; ++row)
    for (int d = from; d <= int(lines.size()); ++d) {
      if (!marked(lines[std::size_t(d - 1)], row)) continue;
      int last = d;
      while (last < int(lines.size()) && marked(lines[std::size_t(last)], row)) ++last;
      std::string text = std::to_string(month) + "月" + std::to_string(d) + "日";
      if (last > d) text += "〜" + std::to_string(last) + "日";
      runs.emplace_back(d, text + " " + chart::rowTitle(row));
      d = last;
    }
  std::stable_sort(runs.begin(), runs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [d, text] : runs)
    if (!onlyTheFirstDay || d == runs.front().first) out.push_back(text);
  return out;
}

std::string joinedOrNone(const std::vector<std::string>& parts) {
  if (parts.empty()) return "この月にはありません";
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "、") + part;
  return out;
}

TEST_P(DayListRows, TheComingDaysAreTheTablesRunsFromTodayOrTheFirst) {
  const DayListCase& c = GetParam();
  const auto lines = tableLines(*toolTable(c));
  platform::qt::DayListWindow& list = openedList(c);
  const std::string summary = list.summary()->text().toStdString();
  if (c.from == 0) {
    EXPECT_EQ(summary, "過ぎた月です。これから来る注意日と好調日はありません。");
    return;
  }
  const int month_ = std::atoi(c.month);
  const auto caution = comingRuns(lines, month_, c.from, kFirstCautionRow, chart::kRowCount, false);
  const auto good = comingRuns(lines, month_, c.from, 0, kFirstCautionRow, true);
  EXPECT_EQ(summary, "これからの注意日（" + std::to_string(month_) + "月" + std::to_string(c.from) +
                         "日から）: " + joinedOrNone(caution) +
                         "\n次の好調日: " + joinedOrNone(good));
}

INSTANTIATE_TEST_SUITE_P(Months, DayListRows, ::testing::ValuesIn(kCases));

TEST_F(DayListRows, AMonthBeforeBirthHasNoRowsAsTheToolHasNoTable) {
  const DayListCase before{"", "1990", "5", "15", "1990", "4", "1990/05/20", 0, 0};
  EXPECT_FALSE(toolTable(before));
  platform::qt::DayListWindow& list = openedList(before);
  EXPECT_EQ(list.table()->rowCount(), 0);
  EXPECT_EQ(list.summary()->text().toStdString(),
            "グラフがありません。先に「表示」でグラフを描いてください。");
  EXPECT_EQ(list.heading()->text().toStdString(), "Tavimo");
}

}  // namespace
}  // namespace tavimo::testing
