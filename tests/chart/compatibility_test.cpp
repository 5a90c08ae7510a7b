#include "chart/compatibility.h"

#include <gtest/gtest.h>

namespace tavimo::chart::test {
namespace {

// Worked by hand: cos(2 pi delta / P) for the delta in days, then 100 x (1 + cos) / 2.
struct RhythmCase {
  long delta;
  int period;
  int percent;
};

TEST(Compatibility, OneRhythmAgainstHandWorkedValues) {
  const RhythmCase cases[] = {
      {0, 23, 100},   {0, 28, 100},  {0, 33, 100},   // the same day: in step
      {23, 23, 100},  {28, 28, 100}, {33, 33, 100},  // one whole period later: in step again
      {14, 28, 0},                                   // half a period: opposite
      {7, 28, 50},                                   // a quarter: cos = 0
      {11, 23, 0},                    // 11.5 is the half: cos(pi - pi/23) = -0.9907, 0.47%
      {12, 23, 0},                    // the same from the other side
      {16, 33, 0},                    // cos(pi - pi/33) = -0.9955, 0.23%
      {-14, 28, 0},                   // the order of the two people does not matter
      {-23, 23, 100}, {46, 23, 100},  // two periods
      {2, 28, 95},                    // cos(pi/7) = 0.9010: 95.05%
  };
  for (const RhythmCase& c : cases)
    EXPECT_EQ(rhythmCompatibility(c.delta, c.period), c.percent)
        << "delta " << c.delta << ", period " << c.period;
}

struct PairCase {
  const char* what;
  BirthDate a, b;
  Compatibility expected;
};

TEST(Compatibility, PairsOfBirthDates) {
  const PairCase cases[] = {
      {"the same date", {1990, 5, 15}, {1990, 5, 15}, {{100, 100, 100}, 100}},
      // 2 days across 29 February: cos(2pi 2/23) = 0.8544, cos(2pi 2/28) = 0.9010,
      // cos(2pi 2/33) = 0.9276.
      {"across a leap day", {2024, 2, 28}, {2024, 3, 1}, {{93, 95, 96}, 95}},
      {"the same days in a common year", {2023, 2, 28}, {2023, 3, 1}, {{98, 99, 99}, 99}},
      // 365 days: 20, 1 and 2 days into the periods: cos(2pi 20/23) = 0.6825,
      // cos(2pi 1/28) = 0.9749, cos(2pi 2/33) = 0.9276.
      {"the same day a year apart", {2001, 5, 15}, {2000, 5, 15}, {{84, 99, 96}, 93}},
      // 366 days over 29 February 2000: 21, 2 and 3 days into the periods.
      {"the same day a leap year apart", {2000, 5, 15}, {1999, 5, 15}, {{93, 95, 92}, 93}},
      // 14 days: the sensitivity rhythms run opposite.
      {"two weeks apart", {1985, 3, 1}, {1985, 3, 15}, {{11, 0, 6}, 6}},
  };
  for (const PairCase& c : cases) {
    const Compatibility got = compatibilityOf(c.a, c.b);
    EXPECT_EQ(got.percent, c.expected.percent) << c.what;
    EXPECT_EQ(got.overall, c.expected.overall) << c.what;
    EXPECT_EQ(compatibilityOf(c.b, c.a).percent, got.percent) << c.what << ", swapped";
  }
}

TEST(Compatibility, SerialDaysCountFromTheFirstDayOfTheYearOne) {
  EXPECT_EQ(serialDayOf({1, 1, 1}), 1);
  EXPECT_EQ(serialDayOf({1985, 3, 15}), 724715);  // the birth serial day of the curves' example
  EXPECT_EQ(serialDayOf({2024, 6, 1}), 739038);
  EXPECT_EQ(serialDayOf({1900, 3, 1}) - serialDayOf({1900, 2, 28}), 1);  // 1900 has no 29th
}

TEST(Compatibility, LineAndJson) {
  const Compatibility c{{78, 12, 40}, 43};
  EXPECT_EQ(compatibilityLine(c), "身体 78% 感情 12% 知性 40% 総合 43%");
  EXPECT_EQ(compatibilityJson(c),
            R"({"physical":78,"sensitivity":12,"intellectual":40,"overall":43})");
  EXPECT_NE(compatibilityMeaning({{100, 100, 100}, 100}), compatibilityMeaning({{0, 0, 0}, 0}));
}

struct RecordCase {
  core::BirthdayRecord record;
  std::optional<BirthDate> date;
  const char* fault;
};

TEST(Compatibility, RecordDates) {
  const RecordCase cases[] = {
      {{"山田", "1990", "5", "15"}, BirthDate{1990, 5, 15}, ""},
      {{"閏", "2000", "2", "29"}, BirthDate{2000, 2, 29}, ""},
      {{"", " 1990 ", "05", "015"}, BirthDate{1990, 5, 15}, ""},
      {{"a", "1900", "2", "29"}, std::nullopt, "日がその月にありません"},
      {{"a", "1990", "4", "31"}, std::nullopt, "日がその月にありません"},
      {{"a", "1990", "13", "1"}, std::nullopt, "月が 1 から 12 の数ではありません"},
      {{"a", "", "5", "15"}, std::nullopt, "年が 1 から 9999 の西暦ではありません"},
      {{"a", "19.5", "5", "15"}, std::nullopt, "年が 1 から 9999 の西暦ではありません"},
      {{"a", "0", "5", "15"}, std::nullopt, "年が 1 から 9999 の西暦ではありません"},
      {{"a", "1990", "x", "15"}, std::nullopt, "月が 1 から 12 の数ではありません"},
  };
  for (const RecordCase& c : cases) {
    const RecordDate got = recordDate(c.record);
    EXPECT_EQ(got.date, c.date) << c.record.year << "-" << c.record.month << "-" << c.record.day;
    EXPECT_EQ(got.fault, c.fault) << c.record.year << "-" << c.record.month << "-" << c.record.day;
  }
  EXPECT_TRUE(isEmptyRecord({}));
  EXPECT_FALSE(isEmptyRecord({"", "", "", "1"}));
}

}  // namespace
}  // namespace tavimo::chart::test
