// The weekday group: the day counter, the era of the year box, the weekday count and the
// weekday character and colour.

#include "calendar/weekdays.h"

#include <gtest/gtest.h>

#include <string>

#include "core/chart_inputs.h"

namespace tavimo::calendar {
namespace {

core::ChartInputs boxes(const std::string& year, const std::string& month) {
  core::ChartInputs texts;
  texts.displayYear = year;
  texts.displayMonth = month;
  return texts;
}

// The order matters: prepareWeekday raises the counter and reads year and month from the boxes,
// computeWeekdayIndex shifts the month and sets the index, and lookUpWeekdayText turns the index
// into character and colour.
void runGroup(core::State& s, const core::ChartInputs& boxes) {
  prepareWeekday(s, boxes);
  computeWeekdayIndex(s);
  lookUpWeekdayText(s);
}

// The index is the count modulo 7 with Monday as 0: 730119 = 7 x 104302 + 5, a Saturday.
TEST(WeekdayGroup, WorkedValues) {
  const struct {
    const char *year, *month;
    float day, count, index;
    const char* character;
    float color;
  } cases[] = {
      {"2000", "1", 1, 730119, 5, "土", 3},
      {"2024", "1", 1, 738885, 0, "月", 0},
      {"1989", "1", 8, 726109, 6, "日", 5},
      {"2000", "2", 29, 730178, 1, "火", 0},
  };
  for (const auto& c : cases) {
    core::State s;
    s.weekdayCounter = c.day - 1;
    runGroup(s, boxes(c.year, c.month));
    EXPECT_EQ(s.weekdayCounter, c.day) << c.year << "-" << c.month;
    EXPECT_EQ(weekdayCount(s.weekdayYear, s.weekdayMonth, c.day), c.count) << c.year;
    EXPECT_EQ(s.weekdayIndex, c.index) << c.year << "-" << c.month;
    EXPECT_EQ(s.weekdayChar, c.character) << c.year << "-" << c.month;
    EXPECT_EQ(s.weekdayColor, c.color) << c.year << "-" << c.month;
  }
}

// March to December move up by one month in the same year; January and February move up by 13 and
// the year drops by one, so January 2000 is month 14 of 1999.
TEST(WeekdayGroup, JanuaryAndFebruaryCountAsMonthsOfThePreviousYear) {
  const struct {
    const char* month;
    float year, shiftedMonth;
  } cases[] = {
      {"1", 1999, 14},
      {"2", 1999, 15},
      {"3", 2000, 4},
      {"12", 2000, 13},
  };
  for (const auto& c : cases) {
    core::State s;
    prepareWeekday(s, boxes("2000", c.month));
    computeWeekdayIndex(s);
    EXPECT_EQ(s.weekdayYear, c.year) << c.month;
    EXPECT_EQ(s.weekdayMonth, c.shiftedMonth) << c.month;
  }
}

TEST(WeekdayGroup, TheYearBoxIsCountedInTheDisplayEra) {
  const struct {
    core::EraCode era;
    const char* year;
    float western;
  } cases[] = {
      {6, "1989", 1989}, {7, "1", 1989},   {8, "64", 1989},
      {9, "15", 1926},   {10, "45", 1912}, {7, " 36", 2024},
  };
  // Each era adds its own offset: 1 + 1988 = 1989 in era 7, 64 + 1925 = 1989 in era 8. The blank
  // in " 36" must not stop the year being read: 36 + 1988 = 2024.
  for (const auto& c : cases) {
    core::State s;
    s.displayEra = c.era;
    s.displayYear = 1;  // the year is read from the box, not taken from here
    prepareWeekday(s, boxes(c.year, "4"));
    EXPECT_EQ(s.weekdayYear, c.western) << c.era << " " << c.year;
    // Still 4 and not 5: the shift comes in computeWeekdayIndex, which is not called here.
    EXPECT_EQ(s.weekdayMonth, 4);
    EXPECT_EQ(s.weekdayCounter, 1);
  }
}

TEST(WeekdayGroup, MonthTermIsWholeForExactMultiples) {
  // With year 0 and day 0 the count is floor(30.6 x M) - 429.
  const struct { float month, term; } cases[] = {{5, 153}, {10, 306}, {15, 459}};
  // 30.6 has no exact binary form, so a product such as 30.6 x 5 could fall just under 153 and be
  // floored to 152.
  for (const auto& c : cases) EXPECT_EQ(weekdayCount(0, c.month, 0) + 429, c.term) << c.month;
  // 4 to 15 are the months the shift can give; integer division does the flooring without
  // fractions: 306 x 4 / 10 = 122.
  for (int m = 4; m <= 15; ++m)
    EXPECT_EQ(weekdayCount(0, static_cast<float>(m), 0) + 429, static_cast<float>(306 * m / 10))
        << m;
}

TEST(WeekdayGroup, CharacterAndColourOfEachIndex) {
  const struct {
    float index;
    const char* character;
    float color;
  } cases[] = {
      {0, "月", 0}, {1, "火", 0}, {2, "水", 0},  {3, "木", 0},    {4, "金", 0}, {5, "土", 3},
      {6, "日", 5}, {7, "前", 9}, {-1, "前", 9}, {2.5f, "前", 9},  // outside 0..6: unchanged
  };
  for (const auto& c : cases) {
    core::State s;
    // A character and a colour that no valid index sets, so a lookup that writes for 7, -1 or 2.5
    // is noticed.
    s.weekdayChar = "前";
    s.weekdayColor = 9;
    s.weekdayIndex = c.index;
    lookUpWeekdayText(s);
    EXPECT_EQ(s.weekdayChar, c.character) << c.index;
    EXPECT_EQ(s.weekdayColor, c.color) << c.index;
  }
}

}  // namespace
}  // namespace tavimo::calendar
