/*
 * Draws charts on a fake form under a fake system date and checks the name and description made
 * for a screen reader. Told does the whole run in its constructor: it draws first, because the
 * description is made from the state after the drawing and from what drawChart returns. The tests
 * compare the result with fixed texts or, for each day of one March, with lines rebuilt from
 * monthDays.
 */
#include "chart/chart_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/day_marks.h"
#include "chart/read_chart_inputs.h"
#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

// A chart drawn as the main loop draws it, and what it tells a screen reader.
struct Told {
  testing::FakeForm form;
  testing::FakeSystem system;
  core::State s;
  ChartDescription told;

  // The birth year is 1985 in each chart. The dates go into both the boxes and the state, since
  // the drawing is given both and they must agree here.
  Told(int birthMonth, int birthDay, int year, int month, const char* today)
      : form(mainFormWith("1985", std::to_string(birthMonth), std::to_string(birthDay),
                          std::to_string(year), std::to_string(month), "花子")) {
    s.birthYear = 1985;
    s.birthMonth = float(birthMonth);
    s.birthDay = float(birthDay);
    s.displayYear = float(year);
    s.displayMonth = float(month);
    system.date = today;
    const DrawnChart drawn = drawChart(s, readChartInputs(form), form.surface(), system);
    told = describeChart(s, drawn);
  }
};

struct DescriptionCase {
  const char* what;
  int birthMonth, birthDay, year, month;
  const char* today;
  const char* name;
  const char* description;
};

// GoogleTest finds this overload by the parameter's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const DescriptionCase& c, std::ostream* out) {
  *out << c.what;
}

class ChartDescriptionCases : public ::testing::TestWithParam<DescriptionCase> {};

// The numbers and rows are tavimo-chart's day table (--days) of the same months.
TEST_P(ChartDescriptionCases, NameAndDescription) {
  const DescriptionCase& c = GetParam();
  const Told t(c.birthMonth, c.birthDay, c.year, c.month, c.today);
  EXPECT_EQ(t.told.name, c.name);
  EXPECT_EQ(t.told.description, c.description);
}

// From 15 March 1985 to 15 March 2024 are 39 x 365 + 10 leap days = 14,245 days, and five fewer to
// the 10th. When the shown month is not today's, the line is that of the 1st, without (今日), while
// the day count still runs to the system date.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartDescriptionCases,
    ::testing::Values(DescriptionCase{"the birthday, this month: the greeting and today", 3, 15,
                                      2024, 3, "2024/03/15", "バイオリズムグラフ 2024年3月",
                                      "★ 花子さん、誕生日おめでとう ★\n"
                                      "誕生日から今日(2024/03/15)まで 14,245日です。\n"
                                      "3月15日(今日) 身体 82%、感情 -100%、知性 -86%\n"
                                      "印のある行: 持久持続力 好調日"},
                      DescriptionCase{"another day of this month: no greeting, two rows", 3, 15,
                                      2024, 3, "2024/03/10", "バイオリズムグラフ 2024年3月",
                                      "誕生日から今日(2024/03/10)まで 14,240日です。\n"
                                      "3月10日(今日) 身体 73%、感情 -43%、知性 -9%\n"
                                      "印のある行: 持久持続力 好調日、ポカ不手際 注意日"},
                      DescriptionCase{
                          "another month: its 1st, the greeting still drawn", 3, 15, 2024, 4,
                          "2024/03/15", "バイオリズムグラフ 2024年4月",
                          "★ 花子さん、誕生日おめでとう ★\n"
                          "誕生日から今日(2024/03/15)まで 14,245日です。\n"
                          "4月1日 身体 52%、感情 78%、知性 91%\n"
                          "印のある行: スポーツ 好調日、ゲーム 好調日、読書 学習 好調日、"
                          "持久持続力 好調日、体力活動 好調日、知的 創造 好調日"},
                      DescriptionCase{"a later month: the minus sign, one row", 3, 15, 2024, 9,
                                      "2024/03/10", "バイオリズムグラフ 2024年9月",
                                      "誕生日から今日(2024/03/10)まで 14,240日です。\n"
                                      "9月1日 身体 -100%、感情 -90%、知性 -91%\n"
                                      "印のある行: 休養 休息 充電日"}));

// Whichever day is today, its line holds that day's rhythms rounded half away from zero, as the
// day table rounds them, and exactly the rows marked in its column.
TEST(ChartDescription, TodaysLineIsTheDayTablesDay) {
  for (int today = 1; today <= 31; ++today) {
    // Padded to two digits as the system date is: day 5 gives "2024/03/05".
    const std::string date =
        "2024/03/" + std::string(today < 10 ? "0" : "") + std::to_string(today);
    // Born on 20 July, so no day of this March is the birthday.
    const Told t(7, 20, 2024, 3, date.c_str());
    // monthDays holds the 1st at index 0, and works from the state the drawing left in t.s.
    const MonthDay day = monthDays(t.s)[std::size_t(today - 1)];
    std::string want = "3月" + std::to_string(today) + "日(今日) 身体 " +
                       std::to_string(std::lround(day.percent[0])) + "%、感情 " +
                       std::to_string(std::lround(day.percent[1])) + "%、知性 " +
                       std::to_string(std::lround(day.percent[2])) + "%\n印のある行: ";
    bool first = true;
    for (int row = 0; row < kRowCount; ++row)
      if (day.marks.test(std::size_t(row))) {
        // The separator goes before each title but the first, so the list has none at its end.
        want += (first ? "" : "、") + rowTitle(row);
        first = false;
      }
    // Just the end is compared, since the line with the day count comes before it; the added line
    // break makes sure that want starts on a line of its own.
    EXPECT_TRUE(t.told.description.ends_with("\n" + want)) << date << "\n" << t.told.description;
  }
}

TEST(ChartDescription, NoChartHasTheNameAlone) {
  EXPECT_EQ(describeNoChart().name, "バイオリズムグラフ");
  EXPECT_EQ(describeNoChart().description, "");
}

}  // namespace
}  // namespace tavimo::chart::test
