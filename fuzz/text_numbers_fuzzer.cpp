// The numeric value of a text and the text of a number, on any bytes. textValue is compared with
// the C library's correctly rounded conversions of the same digits, and numberText with the value
// it writes: at most seven significant digits, within half a unit of the seventh.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_numbers.h"
#include "fuzz/require.h"

namespace {

using tavimo::core::numberText;
using tavimo::core::numberTextTrimmed;
using tavimo::core::textValue;

constexpr float kLargest = std::numeric_limits<float>::max();

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

float saturated(float value) {
  if (std::isinf(value)) return std::copysign(kLargest, value);
  return value == 0 ? 0.f : value;
}

// What textValue should give, from strtof (glibc rounds correctly, halves to even) or an exact
// integer; nothing when the octal digits are too many for a 64-bit integer.
std::optional<float> expectedValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.size() >= 2 && text[0] == '&') {
    const char kind = text[1];
    std::string digits;
    if (kind == 'h' || kind == 'H') {
      for (char c : text.substr(2)) {
        if (!isHexDigit(c)) break;
        digits += c;
      }
      if (digits.empty()) return 0.f;
      return saturated(std::strtof(("0x" + digits).c_str(), nullptr));
    }
    if (kind == 'o' || kind == 'O') {
      for (char c : text.substr(2)) {
        if (c < '0' || c > '7') break;
        if (c != '0' || !digits.empty()) digits += c;
      }
      if (digits.size() > 21) return std::nullopt;  // 8^21 = 2^63
      std::uint64_t n = 0;
      for (char c : digits) n = n * 8 + static_cast<std::uint64_t>(c - '0');
      return static_cast<float>(n);
    }
    return 0.f;
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::string number;
  bool point = false, anyDigit = false;
  for (char c : text) {
    if (isDigit(c)) {
      anyDigit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  if (!anyDigit) return 0.f;
  const float magnitude = std::strtof(number.c_str(), nullptr);
  return saturated(negative ? -magnitude : magnitude);
}

float checkedValue(std::string_view text) {
  const float value = textValue(text);
  TAVIMO_REQUIRE(std::isfinite(value));
  TAVIMO_REQUIRE(!(value == 0 && std::signbit(value)));  // zero is always +0
  const auto expected = expectedValue(text);
  if (expected) {
    TAVIMO_REQUIRE(std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(*expected));
  } else {
    TAVIMO_REQUIRE(value >= 0x1p63f);
  }
  return value;
}

void checkNumberText(float value) {
  const std::string text = numberText(value);
  const std::string trimmed = numberTextTrimmed(value);
  TAVIMO_REQUIRE(!text.empty() && (text[0] == ' ' || text[0] == '-'));
  TAVIMO_REQUIRE(trimmed == (text[0] == ' ' ? text.substr(1) : text));
  if (!std::isfinite(value)) return;
  TAVIMO_REQUIRE((text[0] == '-') == (value < 0));

  // At most seven significant digits before the exponent.
  const std::size_t e = text.find('E');
  int digits = 0;
  bool leading = true;
  for (char c : text.substr(1, e == std::string::npos ? std::string::npos : e - 1)) {
    TAVIMO_REQUIRE(isDigit(c) || c == '.');
    if (c == '.' || (leading && c == '0')) continue;
    leading = false;
    ++digits;
  }
  TAVIMO_REQUIRE(digits <= 7);

  // Within half a unit of the seventh digit: 10^k <= |value| gives 0.5 * 10^(k-6) <= 5e-7 |value|.
  // The slack covers strtod's rounding of the written decimal to a double.
  const double exact = value;
  const double written = std::strtod(text.c_str(), nullptr);
  TAVIMO_REQUIRE(std::fabs(written - exact) <= 5e-7 * std::fabs(exact) * (1 + 1e-12));

  // Read back by the program (which takes no exponent): the float nearest the written decimal,
  // so no farther from it than the value itself, and the value itself for a whole number of up
  // to seven digits.
  if (e != std::string::npos) return;
  const float back = checkedValue(trimmed);
  TAVIMO_REQUIRE(std::fabs(back - written) <=
                 std::fabs(exact - written) + std::fabs(written) * 1e-15);
  if (value == std::trunc(value)) {
    TAVIMO_REQUIRE(text.find('.') == std::string::npos);
    TAVIMO_REQUIRE(back == value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkNumberText(checkedValue(text));

  // The same bytes as the bits of a float: every float, infinities and NaNs included.
  if (size >= 4) {
    std::uint32_t bits;
    std::memcpy(&bits, data, sizeof bits);
    checkNumberText(std::bit_cast<float>(bits));
  }
  return 0;
}
