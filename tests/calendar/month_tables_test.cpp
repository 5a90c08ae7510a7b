// Serial days from the month rows, the leap-year rule and month lengths.

#include "calendar/month_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavimo::calendar {
namespace {

TEST(LeapYear, DivisibleByFourAndNotByAHundredUnlessByFourHundred) {
  // 1900, 2100 and 100 fail only by the hundred rule, and 2000 and 400 pass only by the
  // four-hundred rule, so dropping either rule breaks a row.
  const struct {
    float year;
    bool leap;
  } cases[] = {
      {1900, false}, {2000, true}, {2100, false}, {2004, true},  {4, true},
      {1, false},    {100, false}, {400, true},   {2023, false}, {9996, true},
  };
  for (const auto& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
}

TEST(MonthLength, DaysOfTheDisplayedMonth) {
  const struct {
    float year, month, length;
  } cases[] = {
      {1900, 2, 28}, {2000, 2, 29},  {2100, 2, 28},  {2024, 2, 29},  {2023, 2, 28}, {2023, 1, 31},
      {2023, 3, 31}, {2023, 4, 30},  {2023, 5, 31},  {2023, 6, 30},  {2023, 7, 31}, {2023, 8, 31},
      {2023, 9, 30}, {2023, 10, 31}, {2023, 11, 30}, {2023, 12, 31},
  };
  for (const auto& c : cases) {
    core::State s;
    s.displayYear = c.year, s.displayMonth = c.month;
    computeMonthLength(s);
    EXPECT_EQ(s.monthLength, c.length) << c.year << "-" << c.month;
  }
}

TEST(BirthSerial, WholeYearsMonthsAndSerialDay) {
  // serial is the sum of the two parts and the day: for 31 December 2024, 738885 + 335 + 31 =
  // 739251. On 1 January of year 1 both parts are 0.
  const struct {
    float year, month, day, wholeYears, months, serial;
  } cases[] = {
      {1, 1, 1, 0, 0, 1},
      {1985, 3, 15, 724641, 59, 724715},
      {2000, 3, 1, 730119, 60, 730180},
      {2023, 12, 1, 738520, 334, 738855},
      {2024, 12, 31, 738885, 335, 739251},
      {9999, 12, 31, 3651694, 334, 3652059},
  };
  for (const auto& c : cases) {
    core::State s;
    s.birthYear = c.year, s.birthMonth = c.month, s.birthDay = c.day;
    computeBirthSerialDay(s);
    EXPECT_EQ(s.birthWholeYearDays, c.wholeYears) << c.year;
    EXPECT_EQ(s.birthMonthDays, c.months) << c.year << "-" << c.month;
    EXPECT_EQ(s.birthSerialDay, c.serial) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(MonthSerial, WholeYearsAndMonthsBeforeTheDisplayedMonth) {
  // The month's own days are not counted, so January gives 0. December gives 334 in a common year
  // and 335 in a leap year.
  const struct {
    float year, month, wholeYears, months;
  } cases[] = {
      {2024, 6, 738885, 152},  // 1 June 2024 is serial day 739038
      {2024, 1, 738885, 0},   {2023, 12, 738520, 334}, {2024, 12, 738885, 335},
      {1900, 3, 693595, 59},  {2000, 3, 730119, 60},
  };
  for (const auto& c : cases) {
    core::State s;
    s.displayYear = c.year, s.displayMonth = c.month;
    computeMonthSerialDays(s);
    EXPECT_EQ(s.displayWholeYearDays, c.wholeYears) << c.year;
    EXPECT_EQ(s.displayMonthDays, c.months) << c.year << "-" << c.month;
  }
}

TEST(MonthSerial, FirstOfJune2024) {
  core::State s;
  s.displayYear = 2024, s.displayMonth = 6;
  computeMonthSerialDays(s);
  EXPECT_EQ(s.displayWholeYearDays + s.displayMonthDays + 1, 739038);
}

TEST(MonthTables, HoldTheItemsOfTheYearsRowUpToTheMonth) {
  core::State s;
  s.birthYear = 2023, s.birthMonth = 3, s.birthDay = 1;
  s.displayYear = 2024, s.displayMonth = 12;
  computeBirthSerialDay(s);
  computeMonthSerialDays(s);
  // An ASSERT, because the lines below dereference both tables.
  ASSERT_TRUE(s.birthMonthTable && s.displayMonthTable);
  const core::MonthTable& birth = *s.birthMonthTable;
  // Item m holds the length of the month before m, and item 1 is 0, so items 1 to m add up to the
  // days before month m: 0 + 31 + 28 = 59 for March 2023.
  EXPECT_EQ(birth[1], 0);
  EXPECT_EQ(birth[2], 31);
  EXPECT_EQ(birth[3], 28);
  // The array counts from 0 and the table from 1, hence m - 1 below. December's own length appears
  // nowhere; the twelve items add up to 335.
  const float leapRow[] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30};
  for (size_t m = 1; m <= 12; ++m) EXPECT_EQ((*s.displayMonthTable)[m], leapRow[m - 1]) << m;
}

TEST(MonthTables, MonthDaysAddToTheSumsTheMainLoopResets) {
  core::State s;
  s.birthYear = 1985, s.birthMonth = 3, s.birthDay = 15;
  s.displayYear = 2024, s.displayMonth = 6;
  // The sums start off zero to show that the computation adds and does not assign: 100 + 59 and 7
  // + 152 both happen to give 159. The serial day takes in the leftover as well, so a caller has
  // to zero the sums before each chart.
  s.birthMonthDays = 100;
  s.displayMonthDays = 7;
  computeBirthSerialDay(s);
  computeMonthSerialDays(s);
  EXPECT_EQ(s.birthMonthDays, 159);
  EXPECT_EQ(s.birthSerialDay, 724641 + 159 + 15);
  EXPECT_EQ(s.displayMonthDays, 159);
}

TEST(MonthTables, ExistOnceBetweenTwoReleases) {
  core::State s;
  s.birthYear = 1985, s.birthMonth = 3, s.birthDay = 15;
  s.displayYear = 2024, s.displayMonth = 6;
  computeBirthSerialDay(s);
  computeMonthSerialDays(s);
  // A second computation is refused while the first one's tables still exist, so every chart has
  // to end with releaseMonthTables.
  EXPECT_THROW(computeBirthSerialDay(s), std::logic_error);
  EXPECT_THROW(computeMonthSerialDays(s), std::logic_error);

  releaseMonthTables(s);
  EXPECT_FALSE(s.birthMonthTable);
  EXPECT_FALSE(s.displayMonthTable);
  // Releasing the tables is half of the preparation; the sums must also go back to 0, or the new
  // month days would be added to the old ones.
  s.birthMonthDays = 0, s.displayMonthDays = 0;
  computeBirthSerialDay(s);
  computeMonthSerialDays(s);
  EXPECT_EQ(s.birthSerialDay, 724715);
  EXPECT_EQ(s.displayMonthDays, 152);
}

}  // namespace
}  // namespace tavimo::calendar
