/*
 * Draws one month's date and weekday rows on a recording surface and checks the place, colour and
 * size of the texts and the yellow box on today's date. Each test builds a DayRows, which holds
 * the inputs, the state, the surface and a system with a fixed date, and calls draw for the
 * recorded operations. Rows are told apart by height alone: dates at y 142, weekdays at y 157.
 */
#include "chart/day_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

struct DayRows {
  core::ChartInputs boxes;
  testing::RecordingSurface surface;
  testing::FakeSystem system;
  core::State s;
  int answeredDay = -1;  // what the day rows answered

  // The displayed year and month go in twice, as text in the boxes and as numbers in the state;
  // taking both from the same arguments keeps them in step.
  DayRows(float year, float month, float length, const std::string& today)
      : boxes{.birthYear = "1990",
              .birthMonth = "5",
              .birthDay = "15",
              .displayYear = std::to_string(int(year)),
              .displayMonth = std::to_string(int(month)),
              .name = ""} {
    s.displayYear = year;
    s.displayMonth = month;
    s.monthLength = length;
    system.date = today;
  }
  std::vector<DrawOp> draw() {
    answeredDay = drawDayRows(s, boxes, surface, system);
    return surface.ops;
  }
};

// Keeps the drawing order, so the entry at d - 1 belongs to day d. The height is matched exactly.
std::vector<DrawOp> textsAt(const std::vector<DrawOp>& ops, double y) {
  std::vector<DrawOp> found;
  for (const DrawOp& op : opsOf(ops, "text"))
    if (op.y1 == y) found.push_back(op);
  return found;
}

TEST(ChartDayRows, DatesAndWeekdaysOfMarch2024) {
  DayRows rows(2024, 3, 31, "2024/07/01");
  const auto ops = rows.draw();
  const auto dates = textsAt(ops, 142);
  const auto weekdays = textsAt(ops, 157);
  ASSERT_EQ(dates.size(), 31u);
  ASSERT_EQ(weekdays.size(), 31u);
  // 1 March 2024 is a Friday.
  const std::array<std::string, 7> names{"金", "土", "日", "月", "火", "水", "木"};
  // Starts at Friday like the names, so (d - 1) % 7 indexes both: Saturday is 3, Sunday 5 and the
  // other days 0.
  const std::array<int, 7> colors{0, 3, 5, 0, 0, 0, 0};
  for (int d = 1; d <= 31; ++d) {
    SCOPED_TRACE(d);
    const DrawOp& date = dates[d - 1];
    // Two-digit dates start 4 further left than the even spacing of 16 would put them: day 9 at
    // 250, day 10 at 262. The weekday offsets of 2 and 6 cancel that, leaving every weekday at 108
    // + 16 * d.
    const double x = d < 10 ? 106 + 16 * d : 102 + 16 * d;
    EXPECT_EQ(date.x1, x);
    EXPECT_EQ(date.text, " " + std::to_string(d));
    EXPECT_EQ(date.color, 3);
    const DrawOp& weekday = weekdays[d - 1];
    EXPECT_EQ(weekday.x1, d < 10 ? x + 2 : x + 6);
    EXPECT_EQ(weekday.text, names[(d - 1) % 7]);
    EXPECT_EQ(weekday.color, colors[(d - 1) % 7]);
    EXPECT_EQ(weekday.size, 12);
  }
  EXPECT_EQ(dates[8].x1, 250);
  EXPECT_EQ(dates[9].x1, 262);
  // Today is in July, outside the displayed month, so no date gets a box.
  EXPECT_EQ(opsOf(ops, "box").size(), 0u);
}

TEST(ChartDayRows, WeekdayAtSizeTwelveThenTheSizeBefore) {
  DayRows rows(2024, 3, 31, "2024/07/01");
  // Set before drawing, so that 16 at the end shows the size being put back after the weekdays'
  // 12.
  rows.surface.setFontSize(16);
  const auto ops = rows.draw();
  for (const DrawOp& date : textsAt(ops, 142)) EXPECT_EQ(date.size, 16);
  for (const DrawOp& weekday : textsAt(ops, 157)) EXPECT_EQ(weekday.size, 12);
  EXPECT_EQ(rows.surface.fontSize(), 16);
}

TEST(ChartDayRows, OneDayPerWeekdayCallForEveryMonthLength) {
  for (const auto& [month, length] : {std::pair{2.0f, 29.0f}, {4.0f, 30.0f}, {1.0f, 31.0f}}) {
    DayRows rows(2024, month, length, "2024/07/01");
    const auto ops = rows.draw();
    EXPECT_EQ(textsAt(ops, 142).size(), std::size_t(length));
    EXPECT_EQ(textsAt(ops, 157).size(), std::size_t(length));
    // The counter ends at the month's length, one advance for each day drawn.
    EXPECT_EQ(rows.s.weekdayCounter, length);
  }
  DayRows february(2023, 2, 28, "2024/07/01");
  const auto ops = february.draw();
  ASSERT_EQ(textsAt(ops, 142).size(), 28u);
  EXPECT_EQ(textsAt(ops, 142).back().text, " 28");
  EXPECT_EQ(textsAt(ops, 157).back().text, "火");  // 28 February 2023
}

struct TodayCase {
  const char* today;
  std::optional<std::array<double, 4>> box;  // none: no box
  int day;                                   // the date the box lies under
};

void PrintTo(const TodayCase& c, std::ostream* out) {
  *out << c.today;
}

class ChartDayRowsToday : public ::testing::TestWithParam<TodayCase> {};

TEST_P(ChartDayRowsToday, YellowBoxBeforeTodaysDate) {
  DayRows rows(2024, 3, 31, GetParam().today);
  const auto ops = rows.draw();
  const auto boxes = opsOf(ops, "box");
  // The answer is 0 when today falls outside the displayed month, the same cases that draw no box.
  EXPECT_EQ(rows.answeredDay, GetParam().day);  // the chart's description tells of that day
  if (!GetParam().box) {
    EXPECT_TRUE(boxes.empty());
    return;
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ((std::array{boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2}), *GetParam().box);
  EXPECT_EQ(boxes[0].color, 13);
  EXPECT_TRUE(boxes[0].filled);
  const std::size_t box = firstIndex(ops, [](const DrawOp& op) { return op.op == "box"; });
  const std::string text = " " + std::to_string(GetParam().day);
  const std::size_t date = firstIndex(
      ops, [&](const DrawOp& op) { return op.op == "text" && op.y1 == 142 && op.text == text; });
  // The box is filled, so it must come directly before its date; drawn after, it would cover the
  // digits.
  EXPECT_EQ(date, box + 1);
}

// The box follows the shifted date: one digit gives x + 3 to x + 13 (day 5 at 186: 189 to 199),
// two digits x + 5 to x + 20 (day 10 at 262: 267 to 282). The last two cases differ from the
// displayed month in the month alone and in the year alone.
INSTANTIATE_TEST_SUITE_P(
    Dates, ChartDayRowsToday,
    ::testing::Values(TodayCase{"2024/03/05", std::array{189.0, 142.0, 199.0, 154.0}, 5},
                      TodayCase{"2024/03/09", std::array{253.0, 142.0, 263.0, 154.0}, 9},
                      TodayCase{"2024/03/10", std::array{267.0, 142.0, 282.0, 154.0}, 10},
                      TodayCase{"2024/03/31", std::array{603.0, 142.0, 618.0, 154.0}, 31},
                      TodayCase{"2024/04/10", std::nullopt, 0},
                      TodayCase{"2023/03/10", std::nullopt, 0}));

}  // namespace
}  // namespace tavimo::chart::test
