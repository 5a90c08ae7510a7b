// Reading numbers from box texts and writing numbers as text.

#include "core/text_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tavimo::core {
namespace {

// Digit strings too large for a float are expected to stop here instead of becoming infinity.
constexpr float kLargest = std::numeric_limits<float>::max();

// Reading stops at the first character that cannot continue the number and gives 0 if no digit was
// read: "1.5.3" is 1.5, and "1e3" is 1 because an exponent is not read. Leading spaces are skipped
// but a tab is not, a sign must touch its digits, and a sign before &H gives 0.
TEST(TextNumberValue, ReadsTheNumberAtTheStartOfTheText) {
  const struct {
    std::string text;
    float value;
  } cases[] = {
      {"", 0},         {"abc", 0},    {"   ", 0},       {"1990", 1990},
      {"0064", 64},    {"   12", 12}, {"12abc", 12},    {"1 2", 1},
      {"\t5", 0},      {"+5", 5},     {"-5", -5},       {"- 5", 0},
      {"--5", 0},      {"-", 0},      {".", 0},         {"1.5", 1.5f},
      {"1.5.3", 1.5f}, {".5", 0.5f},  {"-.25", -0.25f}, {"5.", 5},
      {"0.1", 0.1f},   {"1e3", 1},    {"2E-1", 2},      {"1,000", 1},
      {"１２", 0},  // full-width digits are not digits
      {"&H1F", 31},    {"&hff", 255}, {"  &H10", 16},   {"&HFFFF", 65535},
      {"&H1G", 1},     {"&H", 0},     {"&HG", 0},       {"&O17", 15},
      {"&o777", 511},  {"&O8", 0},    {"&O19", 1},      {"&X1", 0},
      {"-&H10", 0},    {"&", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(textValue(c.text), c.value) << '"' << c.text << '"';
}

// Above 16777216 (2 to the 24th) neighbouring floats lie 2 apart, so 16777217 and 16777219 are
// both ties: the first goes down to 16777216, the second up to 16777220. The &H and &O rows hold
// the same two numbers, so every base has to round alike.
TEST(TextNumberValue, RoundsToTheNearestFloat) {
  const struct {
    std::string text;
    float value;
  } cases[] = {
      {"16777217", 16777216.f},  // a tie goes to the even neighbour
      {"16777219", 16777220.f},
      {"-16777217", -16777216.f},
      // Just above the midpoint of 1 and the next float: going through a double would lose the
      // tail and fall back to 1.
      {"1.00000005960464477539062501", std::nextafter(1.f, 2.f)},
      {"1.000000059604644775390625", 1.f},
      {"&H1000001", 16777216.f},
      {"&H1000003", 16777220.f},
      {"&O100000001", 16777216.f},
      {"&O100000003", 16777220.f},
  };
  for (const auto& c : cases) EXPECT_EQ(textValue(c.text), c.value) << c.text;
}

// 400 nines overflow a double as well as a float; 40 F's make 160 bits and 50 octal sevens 150,
// both past the largest float, which is just under 2 to the 128th.
TEST(TextNumberValue, HugeAndTinyDigitStringsSaturateOrVanish) {
  const std::string nines(400, '9');
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    float value;
  } cases[] = {
      {nines, kLargest},
      {"-" + nines, -kLargest},
      {nines + ".5", kLargest},
      {"&H" + std::string(40, 'F'), kLargest},
      {"&O" + std::string(50, '7'), kLargest},
      {"0." + zeros + "1", 0},
      {"-0." + zeros + "1", 0},
      {zeros + "7", 7},
      {"1" + std::string(30, '0'), 1e30f},
  };
  for (const auto& c : cases) EXPECT_EQ(textValue(c.text), c.value) << c.text.substr(0, 12);
  // EXPECT_EQ takes -0 and 0 as equal, so the missing sign needs a check of its own.
  EXPECT_FALSE(std::signbit(textValue("-0")));
  EXPECT_FALSE(std::signbit(textValue("-0." + zeros + "1")));
}

// A space holds the place of the sign when there is no minus, at most seven significant digits are
// kept, and no 0 stands before the point. Small values stay in plain digits while seven decimals
// are enough: 1e-7 does, 1.5e-7 would need eight and gets an exponent.
TEST(TextNumberWriting, WritesClassicBasicSinglePrecisionText) {
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {0, " 0"},
      {-0.f, " 0"},
      {1, " 1"},
      {-1, "-1"},
      {12353, " 12353"},
      {3652059, " 3652059"},
      {9999999, " 9999999"},
      {-1234567, "-1234567"},
      {19.5f, " 19.5"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.1f, " .1"},
      {123.456f, " 123.456"},
      {1.f / 3, " .3333333"},
      {2.f / 3, " .6666667"},
      {0.001f, " .001"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {1e-8f, " 1E-08"},
      {0.01234567f, " 1.234567E-02"},
      {1e7f, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {-12345678, "-1.234568E+07"},
      {1234567.5f, " 1234568"},  // halves away from zero
      {1234568.5f, " 1234569"},
      {999999.9375f, " 999999.9"},
      {1e11f, " 1E+11"},             // 99999997952: rounding carries into a new digit
      {9999999.f * 16, " 1.6E+08"},  // 159999984
      {kLargest, " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(TextNumberWriting, TrimmedDropsOnlyTheLeadingSpace) {
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {2024, "2024"}, {0, "0"}, {-1, "-1"}, {0.5f, ".5"}, {1e7f, "1E+07"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberTextTrimmed(c.value), c.text) << c.value;
}

// File names and the day table: no leading space, halves away from zero, no decimal point.
TEST(TextNumberWriting, WholeNumberTextRoundsHalvesAwayFromZero) {
  // Unlike numberText, this writes all eight digits of 12345678, and a value that rounds to zero
  // from below loses its minus.
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {1990, "1990"}, {0, "0"},     {-0.0f, "0"},   {49.5f, "50"},          {-49.5f, "-50"},
      {-0.4f, "0"},   {2.49f, "2"}, {-100, "-100"}, {12345678, "12345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(wholeNumberText(c.value), c.text) << c.value;
}

TEST(TextNumberWriting, WholeNumbersReadBackAsTheyWereWritten) {
  // The range ends just before numberText turns to an exponent at 1E+07 and lies below 2 to the
  // 24th, so each whole number in it is an exact float.
  for (long n = -9999999; n <= 9999999; n += 9973) {
    const float value = static_cast<float>(n);
    const std::string text = numberText(value);
    // to_string brings its own minus, so only the other numbers need the leading space added.
    EXPECT_EQ(text, (n < 0 ? "" : " ") + std::to_string(n));
    EXPECT_EQ(textValue(text), value) << text;
  }
}

}  // namespace
}  // namespace tavimo::core
