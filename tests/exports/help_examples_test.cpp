// The examples the chart page of the help shows, made again by the program's own code from the
// dates the page gives: the day's tip and the compatibility of two people.

#include <gtest/gtest.h>

#include <regex>

#include "calendar/month_tables.h"
#include "chart/compatibility.h"
#include "exports/day_tip.h"
#include "support/help_pages.h"

namespace tavimo::testing {
namespace {

// The msg texts of a part of the chart page, one a line, as the tip and the dialog show them.
std::string shownLines(const std::string& part) {
  std::string lines;
  for (const std::string& text : textsOfClass(part, "span", "msg"))
    lines += (lines.empty() ? "" : "\n") + text;
  return lines;
}

// "1985年3月15日生まれの人の2024年3月のグラフで、15日の列": the tip of that day of that chart.
TEST(HelpExamples, TheDaysTipIsTheOneTheWindowShowsForTheDatesThePageGives) {
  const std::string page = helpPage("chart.htm");
  const std::string part = helpPart(page, "daytip");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      part, m,
      std::regex("([0-9]+)年([0-9]+)月([0-9]+)日生まれの人の([0-9]+)年([0-9]+)月の"
                 "グラフで、([0-9]+)日の列")))
      << part;
  const chart::BirthDate birth{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
  const int year = std::stoi(m[4]), month = std::stoi(m[5]), day = std::stoi(m[6]);
  core::State s;
  s.displayYear = float(year);
  s.displayMonth = float(month);
  s.monthStartCount = float(chart::serialDayOf({year, month, 1}) - chart::serialDayOf(birth));
  s.monthLength = calendar::monthLength(float(year), float(month));
  const std::string example = shownLines(helpPart(page, "daytipexample"));
  ASSERT_NE(example.find('\n'), std::string::npos) << "an example with a marked row";
  EXPECT_EQ(example, exports::dayTipText(s, day));
}

// "2024年2月28日生まれの人のグラフで、2024年3月1日生まれの相手": their line of percents.
TEST(HelpExamples, TheCompatibilityIsTheOneTheDialogShowsForTheDatesThePageGives) {
  const std::string page = helpPage("chart.htm");
  std::smatch m;
  const std::string part = helpPart(page, "partner");
  ASSERT_TRUE(std::regex_search(part, m,
                                std::regex("([0-9]+)年([0-9]+)月([0-9]+)日生まれの人のグラフで、"
                                           "([0-9]+)年([0-9]+)月([0-9]+)日生まれの相手")))
      << part;
  const chart::BirthDate person{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
  const chart::BirthDate partner{std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
  const std::string example = shownLines(helpPart(page, "compatibilityexample"));
  EXPECT_EQ(example, chart::compatibilityLine(chart::compatibilityOf(person, partner)));
  // The page's day count between them, which its formula takes.
  std::smatch apart;
  ASSERT_TRUE(std::regex_search(part, apart, std::regex("二人は([0-9]+)日離れて")));
  EXPECT_EQ(chart::serialDayOf(partner) - chart::serialDayOf(person), std::stol(apart[1]));
}

}  // namespace
}  // namespace tavimo::testing
