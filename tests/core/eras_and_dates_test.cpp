// The era codes and table and the date text: date entry, the weekday routine and the chart.

#include <gtest/gtest.h>

#include "core/date_text.h"
#include "core/eras.h"
#include "core/state.h"

namespace tavimo::core {
namespace {

TEST(Eras, EachEraAcceptsItsYearsAndGivesTheirWesternYear) {
  const struct {
    EraCode code;
    float lastYear;  // 0: no last year
    float offset;
  } eras[] = {
      {1, 0, 0}, {2, 0, 1988}, {3, 63, 1925}, {4, 15, 1911}, {5, 45, 1867},
      {6, 0, 0}, {7, 0, 1988}, {8, 63, 1925}, {9, 15, 1911}, {10, 45, 1867},
  };
  for (const auto& e : eras) {
    SCOPED_TRACE(e.code);
    EXPECT_TRUE(eraYearAccepted(e.code, 1));
    EXPECT_FALSE(eraYearAccepted(e.code, 0));
    EXPECT_FALSE(eraYearAccepted(e.code, 0.5f));
    EXPECT_FALSE(eraYearAccepted(e.code, -3));
    if (e.lastYear > 0) {
      EXPECT_TRUE(eraYearAccepted(e.code, e.lastYear));
      EXPECT_FALSE(eraYearAccepted(e.code, e.lastYear + 0.5f));
    } else {
      EXPECT_TRUE(eraYearAccepted(e.code, 9999999));
    }
    EXPECT_EQ(westernYear(e.code, 5), 5 + e.offset);
  }
  // Single precision: 16777217 is no float, so Heisei 16775229 comes out as 16777216.
  EXPECT_EQ(westernYear(2, 16775229), 16777216.f);
}

// Every era code of both groups, as the radio buttons have them: RADIO1 to RADIO5 the birth
// year, RADIO6 to RADIO10 the display year; 西暦 (1, 6) four digits, each era two.
TEST(Eras, EachCodeCountsItsYearAndTakesItsDigits) {
  const struct {
    EraCode code;
    YearField field;
    bool western;
    int digits;
  } codes[] = {
      {1, YearField::Birth, true, 4},    {2, YearField::Birth, false, 2},
      {3, YearField::Birth, false, 2},   {4, YearField::Birth, false, 2},
      {5, YearField::Birth, false, 2},   {6, YearField::Display, true, 4},
      {7, YearField::Display, false, 2}, {8, YearField::Display, false, 2},
      {9, YearField::Display, false, 2}, {10, YearField::Display, false, 2},
  };
  for (const auto& c : codes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(fieldOf(c.code), c.field);
    EXPECT_EQ(isWestern(c.code), c.western);
    EXPECT_EQ(yearDigits(c.code), c.digits);
    // The rule as the routines wrote it each for itself: the birth group up to code 5, Western
    // 1 or 6, four digits for Western; the weekday routine converted the display codes 7 to 10.
    EXPECT_EQ(fieldOf(c.code) == YearField::Birth, c.code <= 5);
    EXPECT_EQ(isWestern(c.code), c.code == 1 || c.code == 6);
    EXPECT_EQ(yearDigits(c.code), (c.code == 1 || c.code == 6) ? 4 : 2);
    if (c.field == YearField::Display) {
      EXPECT_EQ(!isWestern(c.code), c.code >= 7 && c.code <= 10);
    }
    // A Western year is the year as entered, with no last year.
    if (c.western) {
      EXPECT_EQ(westernYear(c.code, 1990), 1990);
      EXPECT_TRUE(eraYearAccepted(c.code, 9999999));
    }
  }
}

TEST(Eras, EachFieldHasItsWesternCodeAndItsOwnEraCode) {
  EXPECT_EQ(westernCode(YearField::Birth), 1);
  EXPECT_EQ(westernCode(YearField::Display), 6);
  for (YearField field : {YearField::Birth, YearField::Display}) {
    // The field's five codes run from its Western code on.
    for (int k = 0; k < kErasPerField; ++k)
      EXPECT_EQ(fieldOf(westernCode(field) + static_cast<float>(k)), field) << k;
  }
  State s;
  EXPECT_EQ(s.birthEra, kWesternBirth);
  EXPECT_EQ(s.displayEra, kWesternDisplay);
  s.eraOf(YearField::Birth) = 3;
  s.eraOf(YearField::Display) = 10;
  EXPECT_EQ(s.birthEra, 3);
  EXPECT_EQ(s.displayEra, 10);
}

TEST(DateText, CutsTheYearMonthAndDayAndLeavesOutWhatIsMissing) {
  const struct {
    const char* text;
    const char *year, *month, *day;
  } cases[] = {
      {"2024/03/10", "2024", "03", "10"},
      {"2024/03/1", "2024", "03", "1"},
      {"2024/0", "2024", "0", ""},
      {"2024", "2024", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const auto parts = splitDateText(c.text);
    EXPECT_EQ(parts.year, c.year) << c.text;
    EXPECT_EQ(parts.month, c.month) << c.text;
    EXPECT_EQ(parts.day, c.day) << c.text;
  }
}

}  // namespace
}  // namespace tavimo::core
