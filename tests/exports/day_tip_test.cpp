// The day under the pointer against the day table it is made from, and its weekdays against
// std::chrono's calendar.

#include "exports/day_tip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "chart/compatibility.h"
#include "chart/day_marks.h"
#include "exports/day_table.h"

namespace tavimo::testing {
namespace {

TEST(DayTip, PercentsWithTheirSign) {
  const std::pair<float, const char*> cases[] = {
      {78.2f, "+78%"},  {-12.4f, "\u221212%"},  {0.4f, "0%"},         {-0.4f, "0%"},
      {99.5f, "+100%"}, {-99.5f, "\u2212100%"}, {-100, "\u2212100%"}, {0.5f, "+1%"},
  };
  for (const auto& [percent, text] : cases) EXPECT_EQ(exports::signedPercentText(percent), text);
}

// A drawn chart's state for a person born on 15 March 1985: the month and the count it leaves.
core::State chartOf(int year, int month, float length) {
  core::State s;
  s.displayYear = float(year);
  s.displayMonth = float(month);
  s.monthStartCount =
      float(chart::serialDayOf({year, month, 1}) - chart::serialDayOf({1985, 3, 15}));
  s.monthLength = length;
  return s;
}

// "-12" as the CSV has it, as the tip writes it.
std::string tipPercent(const std::string& cell) {
  if (cell == "0") return "0%";
  return cell[0] == '-' ? "\u2212" + cell.substr(1) + "%" : "+" + cell + "%";
}

TEST(DayTip, EveryDayIsItsRowOfTheDayTable) {
  using namespace std::chrono;
  static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  // May 2043, the month of the most marks, and the leap February of 2024.
  for (const core::State& s : {chartOf(2043, 5, 31), chartOf(2024, 2, 29)}) {
    std::istringstream table(exports::dayTableCsv(s));
    std::string line;
    std::getline(table, line);  // the header
    int day = 0, marked = 0;
    while (std::getline(table, line)) {
      ++day;
      std::vector<std::string> cells;
      std::istringstream in(line.substr(0, line.size() - 1));  // without its CR
      for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
      const year_month_day date{year(int(s.displayYear)), month(unsigned(s.displayMonth)),
                                std::chrono::day(unsigned(day))};
      const weekday wd{sys_days(date)};
      std::string expected = std::to_string(int(s.displayMonth)) + "月" + std::to_string(day) +
                             "日(" + kWeekdays[wd.c_encoding()] + ")　身体 " +
                             tipPercent(cells[1]) + "　感情 " + tipPercent(cells[2]) + "　知性 " +
                             tipPercent(cells[3]);
      for (int row = 0; row < chart::kRowCount; ++row)
        if (cells[4 + std::size_t(row)] == "1") {
          expected += "\n" + chart::rowTitle(row);
          ++marked;
        }
      EXPECT_EQ(exports::dayTipText(s, day), expected) << cells[0];
    }
    EXPECT_EQ(day, int(s.monthLength));
    EXPECT_GT(marked, 10);
  }
}

TEST(DayTip, TheDayOfAPointIsItsDateColumn) {
  const core::State s = chartOf(2024, 2, 29);
  // Day d's column is the pixels 107 + 16d to 122 + 16d, from the date row (y 139) to the last
  // row (y 465).
  const struct {
    int x, y, day;
  } cases[] = {{123, 300, 1},  {138, 300, 1},  {139, 300, 2},  {122, 300, 0},
               {571, 139, 29}, {571, 465, 29}, {571, 138, 0},  {571, 466, 0},
               {586, 300, 29}, {587, 300, 0},  {570, 300, 28}, {50, 300, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(exports::dayAtPoint(s, c.x, c.y), c.day) << c.x << "," << c.y;
}

}  // namespace
}  // namespace tavimo::testing
