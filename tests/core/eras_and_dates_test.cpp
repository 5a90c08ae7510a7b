// The era table and the date text, shared by date entry, the weekday routine and the chart.

#include <gtest/gtest.h>

#include "core/date_text.h"
#include "core/eras.h"

namespace tavimo::core {
namespace {

TEST(Eras, EachEraAcceptsItsYearsAndGivesTheirWesternYear) {
  const struct {
    int code;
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
