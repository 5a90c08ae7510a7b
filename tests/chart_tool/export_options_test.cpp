// tavimo-chart's export options: --ics, --ics-alarm, --days, --days-format.

#include <gtest/gtest.h>

#include "chart_tool/chart_tool.h"

namespace tavimo::testing {
namespace {

using chart_tool::parseChartToolArgs;

// Tests how the parser treats the export options, and options that depend on others, without
// running the tool or writing anything. The birth date and month here are put in front of the
// arguments under test, so a refusal comes from the option being tested and not from a missing
// date. One test covers accepted values, one covers malformed values, and the last tries each
// dependent option with and without its partners.
const std::vector<std::string> kDates{"--birth", "1985-03-15", "--month", "2024-06"};

// Works on its own copy of the arguments and puts the dates first, keeping the order of the rest.
std::vector<std::string> with(std::vector<std::string> more) {
  more.insert(more.begin(), kDates.begin(), kDates.end());
  return more;
}

TEST(ChartToolExportArgs, ReadsTheExportOptions) {
  const auto p = parseChartToolArgs(
      with({"--ics", "m.ics", "--ics-alarm", "--days=-", "--days-format", "json"}));
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->ics, "m.ics");
  EXPECT_TRUE(p.options->icsAlarm);
  EXPECT_EQ(p.options->days, "-");
  EXPECT_TRUE(p.options->daysJson);
  // Naming csv outright leaves the JSON flag off, and the alarm stays off unless it is asked for.
  const auto plain = parseChartToolArgs(with({"--days", "d.csv", "--days-format=csv"}));
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_FALSE(plain.options->daysJson);
  EXPECT_FALSE(plain.options->icsAlarm);
}

TEST(ChartToolExportArgs, RefusesBadValuesWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // An empty value and an absent one get different messages: --ics is followed by an empty string,
  // while --days is the last argument. The alarm option is a plain switch, so giving it a value
  // makes it unknown, and the message drops the part after the equals sign.
  for (const auto& c : std::vector<Case>{
           {with({"--days", "d", "--days-format", "xml"}),
            "--days-format must be csv or json: xml"},
           {with({"--ics", ""}), "--ics needs a file name or -"},
           {with({"--days"}), "--days needs a value"},
           {with({"--ics-alarm=yes", "--ics", "m"}), "unknown option: --ics-alarm"},
           {with({"--ics", "-", "--days", "-"}), "only one output can be standard output"},
           {with({"--ops", "-", "--ics", "-"}), "only one output can be standard output"},
       }) {
    const auto p = parseChartToolArgs(c.args);
    EXPECT_FALSE(p.options) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

// An option that means something only beside another is refused without it, in one line naming
// both, whatever else is given; beside it, it is read.
TEST(ChartToolNeededOptions, RefusedWithoutTheOtherReadBesideIt) {
  struct Case {
    std::vector<std::string> option;
    const char* error;
    // Each inner list is one set of companions; an empty one tries the option with nothing but the
    // dates.
    std::vector<std::vector<std::string>> notEnough, enough;  // the other options given
  };
  // A partner date alone does not satisfy --days-format, which needs --compatibility as well if
  // there is no --days. With --partner-name and --compatibility together, both lack --partner, and
  // the expected line fixes that the name is the one reported.
  for (const auto& c : std::vector<Case>{
           {{"--ics-alarm"},
            "--ics-alarm needs --ics",
            {{}, {"--days", "d.csv"}, {"--png", "c.png"}},
            {{"--ics", "m.ics"}, {"--ics=-", "--days", "d"}}},
           {{"--days-format", "json"},
            "--days-format needs --days or --compatibility",
            {{}, {"--ics", "m.ics"}, {"--ops", "o"}, {"--partner", "1992-01-01"}},
            {{"--days", "-"}, {"--partner", "1992-01-01", "--compatibility"}}},
           {{"--days-format=csv"},
            "--days-format needs --days or --compatibility",
            {{}},
            {{"--days", "d.csv"}}},
           {{"--compatibility"},
            "--compatibility needs --partner",
            {{}, {"--png", "p"}},
            {{"--partner", "1992-01-01"}, {"--partner=2000-02-29", "--png", "p"}}},
           {{"--partner-name", "花子"},
            "--partner-name needs --partner",
            {{}, {"--compatibility"}},
            {{"--partner", "1992-01-01"}}},
           {{"--scale", "2"},
            "--scale needs --png, --svg or --pdf",
            {{}, {"--ops", "o"}, {"--ics", "m.ics", "--days", "d"}},
            {{"--png", "c.png"}, {"--svg", "c.svg"}, {"--pdf=-"}, {"--png", "p", "--svg", "s"}}},
       }) {
    SCOPED_TRACE(c.error);
    // The option is placed before its companions, so the parser can judge it only after reading
    // all arguments: --ics-alarm followed by --ics m.ics has to be accepted.
    const auto given = [&](const std::vector<std::string>& others) {
      auto args = with(c.option);
      args.insert(args.end(), others.begin(), others.end());
      return parseChartToolArgs(args);
    };
    for (const auto& others : c.notEnough) {
      const auto p = given(others);
      EXPECT_FALSE(p.options);
      // The same line is expected for every insufficient set, so unrelated options must not change
      // the message.
      EXPECT_EQ(p.error, c.error);
    }
    for (const auto& others : c.enough) {
      const auto p = given(others);
      EXPECT_TRUE(p.options) << p.error;
    }
  }
}

}  // namespace
}  // namespace tavimo::testing
