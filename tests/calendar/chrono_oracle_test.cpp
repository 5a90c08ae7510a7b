// The day counts against std::chrono's proleptic Gregorian calendar, from year 1 to 9999.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/month_tables.h"
#include "calendar/weekdays.h"
#include "core/chart_inputs.h"

namespace tavimo::calendar {
namespace {

namespace chr = std::chrono;

const chr::sys_days kFirstDay = chr::year{1} / 1 / 1;
const chr::sys_days kLastDay = chr::year{9999} / 12 / 31;

// Serial day: days since the 1970 epoch, shifted so that 1 January of year 1 is day 1.
long chronoSerial(chr::sys_days d) {
  // The + 1 makes the first day 1 and not 0; 31 December of year 1 is then 365.
  return d.time_since_epoch().count() - kFirstDay.time_since_epoch().count() + 1;
}

// 0 Monday .. 6 Sunday.
unsigned chronoWeekday(chr::sys_days d) {
  // iso_encoding runs from 1 for Monday to 7 for Sunday; c_encoding would start at Sunday with 0.
  return chr::weekday{d}.iso_encoding() - 1;
}

const std::array<const char*, 7> kJapaneseWeekdays = {"月", "火", "水", "木", "金", "土", "日"};

float fl(int v) {
  return static_cast<float>(v);
}
float fl(unsigned v) {
  return static_cast<float>(v);
}

// Every day of some years (leap, common, century and before 1600), then every 97th day of the
// whole range (97 is prime to 7, to 365 and to 366, so the stride visits every weekday and every
// position in a year).
std::vector<chr::sys_days> sampleDates() {
  std::vector<chr::sys_days> dates;
  for (int y : {1,    2,    3,    4,    100,  399,  400,  1200, 1500, 1582, 1599,
                1600, 1700, 1899, 1900, 1989, 2000, 2023, 2024, 2100, 9996, 9999}) {
    for (chr::sys_days d = chr::year{y} / 1 / 1; d <= chr::year{y} / 12 / 31; d += chr::days{1})
      dates.push_back(d);
  }
  for (chr::sys_days d = kFirstDay; d <= kLastDay; d += chr::days{97}) dates.push_back(d);
  // The stride need not land on the last day, so it is added by hand. Dates that come up twice
  // only repeat a check.
  dates.push_back(kLastDay);
  return dates;
}

std::string describe(chr::year_month_day ymd) {
  return std::to_string(int(ymd.year())) + "-" + std::to_string(unsigned(ymd.month())) + "-" +
         std::to_string(unsigned(ymd.day()));
}

TEST(ChronoOracle, SerialDaysOfBirthDatesAndDisplayedMonths) {
  for (const chr::sys_days d : sampleDates()) {
    const chr::year_month_day ymd{d};
    core::State s;
    s.birthYear = fl(int(ymd.year()));
    s.birthMonth = fl(unsigned(ymd.month()));
    s.birthDay = fl(unsigned(ymd.day()));
    // The shown month is made the birth month, so both sums below must reach the same serial day.
    s.displayYear = s.birthYear, s.displayMonth = s.birthMonth;
    computeBirthSerialDay(s);
    computeMonthSerialDays(s);
    // The largest serial, 3652059 for 31 December 9999, is below 2^24 = 16777216, so a float holds
    // each one exactly and the comparison needs no tolerance.
    const float expected = static_cast<float>(chronoSerial(d));
    ASSERT_EQ(s.birthSerialDay, expected) << describe(ymd);
    ASSERT_EQ(s.displayWholeYearDays + s.displayMonthDays + s.birthDay, expected) << describe(ymd);
  }
}

TEST(ChronoOracle, DayNumberDifferencesAreDayDifferences) {
  const chr::sys_days reference = chr::year{1990} / 5 / 15;
  // Differences from one fixed date are compared, so the test holds whatever day dayNumber starts
  // counting from.
  const float referenceNumber = dayNumber(1990, 5, 15);
  for (const chr::sys_days d : sampleDates()) {
    const chr::year_month_day ymd{d};
    const float number =
        dayNumber(fl(int(ymd.year())), fl(unsigned(ymd.month())), fl(unsigned(ymd.day())));
    ASSERT_EQ(number - referenceNumber, static_cast<float>((d - reference).count()))
        << describe(ymd);
  }
}

TEST(ChronoOracle, WeekdayCountAndWeekdayOfEveryDate) {
  core::ChartInputs boxes;
  for (const chr::sys_days d : sampleDates()) {
    const chr::year_month_day ymd{d};
    boxes.displayYear = std::to_string(int(ymd.year()));
    boxes.displayMonth = std::to_string(unsigned(ymd.month()));
    core::State s;
    // prepareWeekday adds one to the counter before the weekday is worked out, so it starts a day
    // short: 14 for the 15th.
    s.weekdayCounter = fl(unsigned(ymd.day())) - 1;
    prepareWeekday(s, boxes);
    computeWeekdayIndex(s);
    lookUpWeekdayText(s);
    // The count is 0 on 1 January of year 1, one less than the serial day. weekdayYear and
    // weekdayMonth are read after computeWeekdayIndex, which has shifted them to the form
    // weekdayCount takes.
    ASSERT_EQ(weekdayCount(s.weekdayYear, s.weekdayMonth, s.weekdayCounter),
              static_cast<float>(chronoSerial(d) - 1))
        << describe(ymd);
    ASSERT_EQ(s.weekdayIndex, fl(chronoWeekday(d))) << describe(ymd);
    ASSERT_EQ(s.weekdayChar, kJapaneseWeekdays[chronoWeekday(d)]) << describe(ymd);
  }
}

TEST(ChronoOracle, TheGroupCalledDayAfterDayGivesEachDaysWeekday) {
  const struct {
    core::EraCode era;
    std::string year;
    int western;
  } years[] = {
      {6, "1", 1},     {6, "1600", 1600}, {6, "1900", 1900}, {7, "1", 1989},
      {8, "64", 1989}, {7, "12", 2000},   {6, "9999", 9999},
  };
  // 1989 is reached as year 1 of era 7 and as year 64 of era 8; both must give the same weekdays
  // in all twelve months.
  for (const auto& y : years) {
    for (unsigned m = 1; m <= 12; ++m) {
      core::ChartInputs boxes;
      boxes.displayYear = y.year;
      boxes.displayMonth = std::to_string(m);
      // One state serves the whole month: each pass starts from the counter the last one left, so
      // the three calls must raise it by exactly one a day.
      core::State s;
      s.displayEra = y.era;
      s.weekdayCounter = 0;  // as the main loop leaves it before a chart
      const chr::year_month_day last = chr::year{y.western} / chr::month{m} / chr::last;
      for (chr::sys_days d = chr::year{y.western} / chr::month{m} / 1; d <= chr::sys_days{last};
           d += chr::days{1}) {
        prepareWeekday(s, boxes);
        computeWeekdayIndex(s);
        lookUpWeekdayText(s);
        const std::string at =
            y.year + " (" + std::to_string(y.era) + ") " + describe(chr::year_month_day{d});
        ASSERT_EQ(s.weekdayCounter, fl(unsigned(chr::year_month_day{d}.day()))) << at;
        ASSERT_EQ(s.weekdayIndex, fl(chronoWeekday(d))) << at;
        ASSERT_EQ(s.weekdayChar, kJapaneseWeekdays[chronoWeekday(d)]) << at;
      }
    }
  }
}

TEST(ChronoOracle, LeapYearsWholeYearDaysAndMonthLengths) {
  for (int y = 1; y <= 9999; ++y) {
    const chr::year year{y};
    ASSERT_EQ(isLeapYear(fl(y)), year.is_leap()) << y;
    // The days before 1 January of the year: 0 for year 1, 365 for year 2.
    ASSERT_EQ(wholeYearDays(fl(y)), static_cast<float>(chronoSerial(year / 1 / 1) - 1)) << y;
    // Month lengths are checked in leap years and in years 1, 98, 195 and so on; other years stop
    // after the two checks above.
    if (y % 97 != 1 && !year.is_leap()) continue;
    for (unsigned m = 1; m <= 12; ++m) {
      core::State s;
      s.displayYear = fl(y), s.displayMonth = fl(m);
      computeMonthLength(s);
      ASSERT_EQ(s.monthLength, fl(unsigned((year / chr::month{m} / chr::last).day())))
          << y << "-" << m;
    }
  }
}

}  // namespace
}  // namespace tavimo::calendar
