// Today's date from the system date text and the day numbers whose differences count days.

#include "calendar/day_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace tavimo::calendar {
namespace {

struct Date {
  float year, month, day;
};

// Goes through the state fields, while the difference test below calls dayNumber directly, so both
// entries are covered. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
float dayNumberThroughState(Date d) {
  core::State s;
  s.dayYear = d.year, s.dayMonth = d.month, s.dayDay = d.day;
  computeDayNumber(s);
  EXPECT_EQ(s.dayYear, d.year);  // the inputs stay as they were placed
  EXPECT_EQ(s.dayMonth, d.month);
  EXPECT_EQ(s.dayDay, d.day);
  return s.dayNumber;
}

TEST(DayNumber, WorkedValues) {
  // These are not serial days but lie a constant 583961 below them: 1 January 2000 is 146159 here
  // and 730120 there. The last rows run on without a gap over the turn of 1600, and 1 March 1600
  // is 62 + 31 + 29 = 122.
  const struct {
    Date date;
    float number;
  } cases[] = {
      {{2000, 1, 1}, 146159},  {{2024, 1, 1}, 154925},  {{1989, 1, 8}, 142149},
      {{2000, 2, 29}, 146218}, {{1990, 5, 15}, 142641}, {{2024, 3, 10}, 154994},
      {{1600, 3, 1}, 122},     {{1600, 1, 1}, 62},      {{1599, 12, 31}, 61},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dayNumberThroughState(c.date), c.number)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(DayNumber, DifferencesCountTheDaysBetween) {
  // The pairs around the end of February tell leap from common years: two days where a 29th lies
  // between, one where none does.
  const struct {
    Date from, to;
    float days;
  } cases[] = {
      {{1990, 5, 15}, {2024, 3, 10}, 12353},
      {{1900, 2, 28}, {1900, 3, 1}, 1},
      {{2000, 2, 28}, {2000, 3, 1}, 2},
      {{1599, 12, 31}, {1600, 1, 1}, 1},
      {{1, 1, 1}, {1, 12, 31}, 364},
      {{1500, 2, 28}, {1500, 3, 1}, 1},  // before 1600, 1500 is a common year
      {{1200, 2, 28}, {1200, 3, 1}, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dayNumber(c.to.year, c.to.month, c.to.day) -
                  dayNumber(c.from.year, c.from.month, c.from.day),
              c.days)
        << c.from.year << "-" << c.from.month << "-" << c.from.day;
}

TEST(TodayDate, ReadsYearMonthAndDayFromTheDateText) {
  const struct {
    std::string text;
    Date today;
    float number;
  } cases[] = {
      {"2024/03/10", {2024, 3, 10}, 154994},
      {"2000/02/29", {2000, 2, 29}, 146218},
      {"1989/01/08", {1989, 1, 8}, 142149},
      {"1600/01/01", {1600, 1, 1}, 62},
  };
  for (const auto& c : cases) {
    core::State s;
    // The zero-padded parts become plain numbers, "03" giving 3. They land in the fields
    // computeDayNumber reads, so the reading has to come first.
    readTodaysDate(s, c.text);
    EXPECT_EQ(s.dayYear, c.today.year) << c.text;
    EXPECT_EQ(s.dayMonth, c.today.month) << c.text;
    EXPECT_EQ(s.dayDay, c.today.day) << c.text;
    computeDayNumber(s);
    EXPECT_EQ(s.dayNumber, c.number) << c.text;
  }
}

}  // namespace
}  // namespace tavimo::calendar
