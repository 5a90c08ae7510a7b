/*
 * Draws charts into a recording form and checks the list of drawing operations: their order,
 * texts, places and colours. Chart sets up boxes, state and system date from the same numbers, and
 * draw() runs one drawing and returns the recorded list, which keeps growing from draw to draw. A
 * test that needs the boxes to differ from the state changes them between construction and draw().
 */
#include "chart/chart.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/read_chart_inputs.h"
#include "chart_fixture.h"
#include "forms/forms.h"

namespace tavimo::chart::test {
namespace {

// The state the main loop leaves after accepting the dates: Western years, zeroed month sums.
struct Chart {
  testing::FakeForm form;
  testing::FakeSystem system;
  core::State s;

  Chart(int birthYear, int birthMonth, int birthDay, int year, int month, const char* today)
      : form(mainFormWith(std::to_string(birthYear), std::to_string(birthMonth),
                          std::to_string(birthDay), std::to_string(year), std::to_string(month),
                          "花子")) {
    s.birthYear = float(birthYear);
    s.birthMonth = float(birthMonth);
    s.birthDay = float(birthDay);
    s.displayYear = float(year);
    s.displayMonth = float(month);
    // weekdayCounter must be 0 before a drawing, because the weekday steps count it up day by day.
    // The month sums are cleared with it, and a second drawing on the same state needs this again.
    s.birthMonthDays = 0;
    s.displayMonthDays = 0;
    s.weekdayCounter = 0;
    system.date = today;
  }
  const std::vector<DrawOp>& draw() {
    drawChart(s, readChartInputs(form), form.surface(), system);
    return form.recorder().ops;
  }
};

TEST(Chart, WorkedExampleInChartOrder) {
  Chart chart(1985, 3, 15, 2024, 6, "2024/03/10");
  const auto& ops = chart.draw();
  // Days from the birth to 1 June 2024: 14,245 to 15 March plus 16 + 30 + 31 + 1 = 78.
  EXPECT_EQ(chart.s.monthStartCount, 14323);
  EXPECT_EQ(chart.s.monthLength, 30);
  EXPECT_FALSE(chart.s.birthMonthTable);
  EXPECT_FALSE(chart.s.displayMonthTable);

  auto at = [&](auto pred) { return firstIndex(ops, pred); };
  // The last match is wanted here, so the loop runs to the end and overwrites: all printing must
  // be over before the zero line.
  std::size_t lastPrint = 0;
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (ops[i].op == "print") lastPrint = i;
  const std::size_t zeroLine = at([](auto& op) { return op.op == "line" && op.y1 == 196; });
  const std::size_t firstPoint = at([](auto& op) { return op.op == "point"; });
  const std::size_t header = at([](auto& op) { return op.op == "text" && op.text == "日付"; });
  const std::size_t firstDate = at([](auto& op) { return op.op == "text" && op.text == " 1"; });
  const std::size_t message =
      at([](auto& op) { return op.op == "text" && op.text.starts_with("誕生日から"); });

  EXPECT_EQ(ops.front().op, "clear");
  EXPECT_LT(lastPrint, zeroLine);
  EXPECT_LT(zeroLine, firstPoint);
  EXPECT_EQ(ops[firstPoint].x1, 130);
  // The value is given to four decimals, so the tolerance is half of the last one; the point is
  // 19.9501 from the zero line at 196.
  EXPECT_NEAR(ops[firstPoint].y1, 215.9501, 5e-5);
  // Every curve point and mark comes before the row headers.
  for (std::size_t i = header; i < ops.size(); ++i) ASSERT_NE(ops[i].op, "point") << i;
  EXPECT_LT(header, firstDate);
  EXPECT_LT(firstDate, message);
  EXPECT_EQ(ops[message].text, "誕生日から今日(2024/03/10)まで 14,240日です。");
  EXPECT_EQ(ops[message].size, 12);
  EXPECT_EQ(ops.back().op, "font");
  // The message was drawn at size 12; the closing font operation has to leave the surface at 16
  // again.
  EXPECT_EQ(chart.form.recorder().fontSize(), 16);
  EXPECT_EQ(pointsOf(ops, 5).size(), 499u);
}

TEST(Chart, BirthdayGreetedWhileAnotherMonthIsShown) {
  // Born on 10 March and drawn on 10 March with June shown: the greeting follows the system date,
  // not the shown month.
  Chart chart(1990, 3, 10, 2024, 6, "2024/03/10");
  const auto& ops = chart.draw();
  const std::size_t greeting =
      firstIndex(ops, [](auto& op) { return op.op == "text" && op.text.starts_with("★"); });
  const std::size_t message = firstIndex(
      ops, [](auto& op) { return op.op == "text" && op.text.starts_with("誕生日から"); });
  // firstIndex gives ops.size() when nothing matches, so this stops the test before ops[greeting]
  // would read past the end.
  ASSERT_LT(greeting, ops.size());
  EXPECT_EQ(ops[greeting].text, "★ 花子さん、誕生日おめでとう ★");
  EXPECT_LT(greeting, message);
}

TEST(Chart, BirthMonthStartsBeforeTheBirth) {
  Chart chart(2024, 6, 15, 2024, 6, "2024/03/10");
  const auto& ops = chart.draw();
  // 1 June is 14 days before the birth on the 15th, so the count is negative.
  EXPECT_EQ(chart.s.monthStartCount, -14);
  // Colour 5 has the same 499 points as in the worked example, so the days before the birth do not
  // shorten the drawing.
  EXPECT_EQ(pointsOf(ops, 5).size(), 499u);
  // Today is before the birth, and the text says 0 days and not a negative number.
  EXPECT_EQ(opsOf(ops, "text").back().text, "誕生日から今日(2024/03/10)まで 0日です。");
}

TEST(Chart, ReadsEachOfItsBoxes) {
  // A different value in each box, so two boxes read the wrong way round would fail.
  const auto form = mainFormWith("1", "2", "3", "4", "5", "花子");
  const core::ChartInputs boxes = readChartInputs(form);
  EXPECT_EQ(boxes.birthYear, "1");
  EXPECT_EQ(boxes.birthMonth, "2");
  EXPECT_EQ(boxes.birthDay, "3");
  EXPECT_EQ(boxes.displayYear, "4");
  EXPECT_EQ(boxes.displayMonth, "5");
  EXPECT_EQ(boxes.name, "花子");
}

// The weekdays and the greeting follow the boxes' texts as they stand when the chart is drawn,
// where these say other than the accepted dates: an era year in the year box, a birth day such
// as "10.5" that the state holds as its whole day, a birth month the state does not have.
TEST(Chart, WeekdaysAndGreetingFollowTheBoxesWhereTheyDifferFromTheState) {
  struct Case {
    const char* what;
    core::EraCode displayEra;
    const char *yearBox, *monthBox, *birthMonthBox, *birthDayBox;
    const char* firstWeekday;  // of day 1, at (124, 157)
    bool greeted;
  } cases[] = {
      {"the boxes as the state", 6, "2024", "3", "3", "10", "金", true},
      {"another year in the box", 6, "2023", "3", "3", "10", "水", true},
      {"an era year in the box", 7, "5", "3", "3", "10", "月", true},  // 平成5: 1993
      {"another month in the box", 6, "2024", "4", "3", "10", "月", true},
      {"a birth day of 10.5", 6, "2024", "3", "3", "10.5", "金", false},
      {"another birth month", 6, "2024", "3", "4", "10", "金", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state's dates are the same in each case; the overrides below touch the era and the
    // boxes. 1 March is a Friday in 2024, a Wednesday in 2023 and a Monday in 1993 (5 + 1988).
    Chart chart(1990, 3, 10, 2024, 3, "2024/03/10");
    chart.s.displayEra = c.displayEra;
    chart.form.setText(forms::box::kDisplayYear, c.yearBox);
    chart.form.setText(forms::box::kDisplayMonth, c.monthBox);
    chart.form.setText(forms::box::kBirthMonth, c.birthMonthBox);
    chart.form.setText(forms::box::kBirthDay, c.birthDayBox);
    const auto& ops = chart.draw();
    const std::size_t weekday =
        firstIndex(ops, [](auto& op) { return op.op == "text" && op.y1 == 157 && op.x1 == 124; });
    ASSERT_LT(weekday, ops.size());
    EXPECT_EQ(ops[weekday].text, c.firstWeekday);
    const std::size_t greeting =
        firstIndex(ops, [](auto& op) { return op.op == "text" && op.text.starts_with("★"); });
    EXPECT_EQ(greeting < ops.size(), c.greeted);
  }
}

TEST(Chart, SecondChartStartsFromAClearedForm) {
  Chart chart(1985, 3, 15, 2024, 6, "2024/03/10");
  // Kept as a number, because the list itself doubles with the second drawing.
  const std::size_t first = chart.draw().size();
  chart.s.birthMonthDays = chart.s.displayMonthDays = chart.s.weekdayCounter = 0;
  const auto& ops = chart.draw();
  ASSERT_EQ(ops.size(), 2 * first);
  EXPECT_EQ(ops[first].op, "clear");
  // The kinds of operation are compared one by one, not their coordinates or texts.
  for (std::size_t i = 0; i < first; ++i) ASSERT_EQ(ops[first + i].op, ops[i].op) << i;
}

}  // namespace
}  // namespace tavimo::chart::test
