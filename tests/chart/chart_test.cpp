#include "chart/chart.h"

#include <gtest/gtest.h>

#include <string>

#include "chart_fixture.h"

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
    s.birthMonthDays = 0;
    s.displayMonthDays = 0;
    s.weekdayCounter = 0;
    system.date = today;
  }
  const std::vector<DrawOp>& draw() {
    drawChart(s, form, system);
    return form.recorder().ops;
  }
};

TEST(Chart, WorkedExampleInChartOrder) {
  Chart chart(1985, 3, 15, 2024, 6, "2024/03/10");
  const auto& ops = chart.draw();
  EXPECT_EQ(chart.s.monthStartCount, 14323);
  EXPECT_EQ(chart.s.monthLength, 30);
  EXPECT_FALSE(chart.s.birthMonthTable);
  EXPECT_FALSE(chart.s.displayMonthTable);

  auto at = [&](auto pred) { return firstIndex(ops, pred); };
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
  EXPECT_NEAR(ops[firstPoint].y1, 215.9501, 5e-5);
  // Every curve point and mark comes before the row headers.
  for (std::size_t i = header; i < ops.size(); ++i) ASSERT_NE(ops[i].op, "point") << i;
  EXPECT_LT(header, firstDate);
  EXPECT_LT(firstDate, message);
  EXPECT_EQ(ops[message].text, "誕生日から今日(2024/03/10)まで 14,240日です。");
  EXPECT_EQ(ops[message].size, 12);
  EXPECT_EQ(ops.back().op, "font");
  EXPECT_EQ(chart.form.recorder().fontSize(), 16);
  EXPECT_EQ(pointsOf(ops, 5).size(), 499u);
}

TEST(Chart, BirthdayGreetedWhileAnotherMonthIsShown) {
  Chart chart(1990, 3, 10, 2024, 6, "2024/03/10");
  const auto& ops = chart.draw();
  const std::size_t greeting =
      firstIndex(ops, [](auto& op) { return op.op == "text" && op.text.starts_with("★"); });
  const std::size_t message = firstIndex(
      ops, [](auto& op) { return op.op == "text" && op.text.starts_with("誕生日から"); });
  ASSERT_LT(greeting, ops.size());
  EXPECT_EQ(ops[greeting].text, "★ 花子さん、誕生日おめでとう ★");
  EXPECT_LT(greeting, message);
}

TEST(Chart, BirthMonthStartsBeforeTheBirth) {
  Chart chart(2024, 6, 15, 2024, 6, "2024/03/10");
  const auto& ops = chart.draw();
  EXPECT_EQ(chart.s.monthStartCount, -14);
  EXPECT_EQ(pointsOf(ops, 5).size(), 499u);
  EXPECT_EQ(opsOf(ops, "text").back().text, "誕生日から今日(2024/03/10)まで 0日です。");
}

TEST(Chart, SecondChartStartsFromAClearedForm) {
  Chart chart(1985, 3, 15, 2024, 6, "2024/03/10");
  const std::size_t first = chart.draw().size();
  chart.s.birthMonthDays = chart.s.displayMonthDays = chart.s.weekdayCounter = 0;
  const auto& ops = chart.draw();
  ASSERT_EQ(ops.size(), 2 * first);
  EXPECT_EQ(ops[first].op, "clear");
  for (std::size_t i = 0; i < first; ++i) ASSERT_EQ(ops[first + i].op, ops[i].op) << i;
}

}  // namespace
}  // namespace tavimo::chart::test
