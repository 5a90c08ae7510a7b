/*
 * Checks the birthday line, which is drawn when today's month and day match the birth boxes.
 * drawBirthdayGreeting reads the boxes as text and today from the system, and returns what it
 * drew, or an empty string when it drew nothing.
 */
#include "chart/greeting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

struct GreetingCase {
  const char* what;
  const char *birthYear, *birthMonth, *birthDay, *name, *today;
  // No value means that nothing may be drawn.
  std::optional<std::string> greeting;
};

void PrintTo(const GreetingCase& c, std::ostream* out) {
  *out << c.what;
}

class ChartGreeting : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(ChartGreeting, OnTheBirthdayOnly) {
  const GreetingCase& c = GetParam();
  const core::ChartInputs boxes{.birthYear = c.birthYear,
                                .birthMonth = c.birthMonth,
                                .birthDay = c.birthDay,
                                .displayYear = "2024",
                                .displayMonth = "6",
                                .name = c.name};
  testing::RecordingSurface surface;
  surface.setFontSize(12);
  testing::FakeSystem system;
  system.date = c.today;
  const std::string told = drawBirthdayGreeting(boxes, surface, system);
  EXPECT_EQ(told, c.greeting.value_or(""));
  const auto texts = opsOf(surface.ops, "text");
  if (!c.greeting) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, *c.greeting);
  EXPECT_EQ((std::array{texts[0].x1, texts[0].y1}), (std::array{10.0, 106.0}));
  EXPECT_EQ(texts[0].color, 13);
  // The size set before the call, as the greeting is drawn at whatever size it finds.
  EXPECT_EQ(texts[0].size, 12);
}

// Month and day match by value, so 03 and 010 still mean 3 and 10. The year is not compared, and
// an era year such as 2 will do, but an empty year box suppresses the greeting. An empty name
// still greets, with nothing before the honorific.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartGreeting,
    ::testing::Values(
        GreetingCase{"birthday", "1990", "3", "10", "花子", "2024/03/10",
                     "★ 花子さん、誕生日おめでとう ★"},
        GreetingCase{"no name", "1990", "3", "10", "", "2024/03/10", "★ さん、誕生日おめでとう ★"},
        GreetingCase{"leading zeros", "1990", "03", "010", "花子", "2024/03/10",
                     "★ 花子さん、誕生日おめでとう ★"},
        GreetingCase{"era year", "2", "3", "10", "花子", "2024/03/10",
                     "★ 花子さん、誕生日おめでとう ★"},
        GreetingCase{"empty birth year", "", "3", "10", "花子", "2024/03/10", std::nullopt},
        GreetingCase{"other day", "1990", "3", "11", "花子", "2024/03/10", std::nullopt},
        GreetingCase{"other month", "1990", "4", "10", "花子", "2024/03/10", std::nullopt}),
    [](const ::testing::TestParamInfo<GreetingCase>& param) {
      // GoogleTest does not accept spaces in the names of parameterised tests, so they become
      // underscores; the descriptions must stay distinct after that.
      std::string name = param.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace tavimo::chart::test
