/*
 * Checks the sentence that tells how many days lie between a birth date and today. drawDaysLived
 * reads the birth date from the state and today from the system, draws the sentence and returns
 * the same text; daysText formats the number inside it.
 */
#include "chart/days_lived.h"

#include <gtest/gtest.h>

#include <string>

#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

struct LivedCase {
  float year, month, day;
  const char* message;
};

void PrintTo(const LivedCase& c, std::ostream* out) {
  *out << c.year << "-" << c.month << "-" << c.day;
}

class ChartDaysLived : public ::testing::TestWithParam<LivedCase> {};

TEST_P(ChartDaysLived, MessageInNavyThenSizeSixteen) {
  core::State s;
  s.birthYear = GetParam().year;
  s.birthMonth = GetParam().month;
  s.birthDay = GetParam().day;
  testing::FakeSystem system;
  system.date = "2024/03/10";
  testing::RecordingSurface surface;
  // Differs from the final 16, which shows that the text is drawn at the size already set and that
  // the change comes afterwards.
  surface.setFontSize(12);
  const std::string told = drawDaysLived(s, surface, system);
  const auto texts = opsOf(surface.ops, "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, GetParam().message);
  EXPECT_EQ(told, GetParam().message);
  EXPECT_EQ((std::array{texts[0].x1, texts[0].y1}), (std::array{10.0, 123.0}));
  EXPECT_EQ(texts[0].color, 2);
  EXPECT_EQ(texts[0].size, 12);
  EXPECT_EQ(surface.ops.back().op, "font");
  EXPECT_EQ(surface.fontSize(), 16);
}

// The count excludes the birth day itself, so a birth today gives 0, and a birth later than today
// also gives 0, not a negative number. 1,000 and 999 lie on either side of the comma.
INSTANTIATE_TEST_SUITE_P(
    Births, ChartDaysLived,
    ::testing::Values(LivedCase{1990, 5, 15, "誕生日から今日(2024/03/10)まで 12,353日です。"},
                      LivedCase{2021, 6, 1, "誕生日から今日(2024/03/10)まで 1,013日です。"},
                      LivedCase{2021, 6, 14, "誕生日から今日(2024/03/10)まで 1,000日です。"},
                      LivedCase{2021, 6, 15, "誕生日から今日(2024/03/10)まで 999日です。"},
                      LivedCase{2024, 3, 1, "誕生日から今日(2024/03/10)まで 9日です。"},
                      LivedCase{2024, 3, 10, "誕生日から今日(2024/03/10)まで 0日です。"},
                      LivedCase{2024, 12, 1, "誕生日から今日(2024/03/10)まで 0日です。"}));

// The leading space is part of the result. A single comma is placed whatever the length, so
// 3652058 becomes 3652,058 with no second comma for the millions.
TEST(ChartDaysLivedText, OneCommaBeforeTheLastThreeDigits) {
  for (const auto& [days, text] : {std::pair{0.0f, " 0"},
                                   {999.0f, " 999"},
                                   {1000.0f, " 1,000"},
                                   {12353.0f, " 12,353"},
                                   {3652058.0f, " 3652,058"}})
    EXPECT_EQ(daysText(days), text) << days;
}

}  // namespace
}  // namespace tavimo::chart::test
