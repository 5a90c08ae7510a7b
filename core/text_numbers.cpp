#include "core/text_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tavimo::core {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isOctalDigit(char c) {
  return c >= '0' && c <= '7';
}
bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Converts a digit string (fixed notation or hexadecimal) to the nearest float. A magnitude too
// large for a float saturates to the largest finite float, so no infinity ever enters the
// program's numbers; one too small for the smallest subnormal float is 0.
float nearestFloat(const std::string& digits, std::chars_format format, bool hasNonZeroWhole) {
  float value = 0;
  const std::errc ec =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, format).ec;
  if (ec == std::errc::result_out_of_range) return hasNonZeroWhole ? kLargest : 0.f;
  if (ec != std::errc{}) return 0.f;
  return std::isinf(value) ? kLargest : value;
}

// "&H" and "&O" numbers: the digits that follow, without a sign.
float prefixedValue(std::string_view digits, bool hex) {
  std::string hexDigits;
  if (hex) {
    for (char c : digits) {
      if (!isHexDigit(c)) break;
      hexDigits += c;
    }
  } else {
    // Three bits per octal digit, regrouped into hexadecimal digits for an exact conversion.
    std::string bits;
    for (char c : digits) {
      if (!isOctalDigit(c)) break;
      const int d = c - '0';
      bits += (d & 4) ? '1' : '0';
      bits += (d & 2) ? '1' : '0';
      bits += (d & 1) ? '1' : '0';
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    for (size_t i = 0; i < bits.size(); i += 4) {
      int nibble = 0;
      for (size_t j = 0; j < 4; ++j) nibble = nibble * 2 + (bits[i + j] - '0');
      hexDigits += "0123456789abcdef"[nibble];
    }
  }
  if (hexDigits.empty()) return 0;
  const bool nonZero = hexDigits.find_first_not_of('0') != std::string::npos;
  return nearestFloat(hexDigits, std::chars_format::hex, nonZero);
}

}  // namespace

// Leading spaces are skipped (spaces only; any other character ends the number, a space after the
// first digit included). Then, for a decimal number, an optional "+" or "-", digits and at most
// one decimal point; an exponent letter is not part of a number ("1E3" is 1). "&H" or "&O"
// (either case) right after the spaces starts a hexadecimal or octal number of the digits that
// follow, without a sign ("-&H10" has no number at its start and is 0). The value is the float
// nearest to the exact number the text writes (halves to even); magnitudes beyond the float range
// saturate to the largest finite float, and zero is always +0.
float textValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);

  if (text.size() >= 2 && text[0] == '&') {
    const char kind = lower(text[1]);
    if (kind == 'h' || kind == 'o') return prefixedValue(text.substr(2), kind == 'h');
    return 0;
  }

  bool negative = false;
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::string number;
  bool point = false, anyDigit = false, nonZeroWhole = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (isDigit(c)) {
      anyDigit = true;
      if (!point && c != '0') nonZeroWhole = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  if (!anyDigit) return 0;

  const float magnitude = nearestFloat(number, std::chars_format::fixed, nonZeroWhole);
  if (magnitude == 0) return 0;
  return negative ? -magnitude : magnitude;
}

// The number as classic BASIC writes a single-precision value: a space for 0 or a positive value
// or "-" for a negative one, then the value rounded to seven significant digits (halves away from
// zero) with trailing zeros dropped.
// - Written without an exponent when that takes at most seven digit positions: whole numbers up to
//   9999999 without a decimal point (" 12353"), fractions without a zero before the point
//   (" 19.5", " .5", "-.25", " .0000001").
// - Otherwise in E notation: one digit, the remaining significant digits after a point if any,
//   "E", the exponent's sign and at least two digits (" 1E+07", " 1.234568E+07", " 1.5E-07").
// -0 is written " 0"; infinities and NaN, which the program does not produce, as " Inf", "-Inf"
// and " NaN".
std::string numberText(float value) {
  if (std::isnan(value)) return " NaN";
  const std::string sign = value < 0 ? "-" : " ";
  if (std::isinf(value)) return sign + "Inf";
  if (value == 0) return " 0";

  // Every digit of the float's exact value: d.ddd...e±x.
  std::array<char, 200> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                    std::fabs(static_cast<double>(value)), std::chars_format::scientific, 120);
  const std::string exact(buffer.data(), result.ptr);
  const size_t e = exact.find('e');
  int exponent = std::atoi(exact.c_str() + e + 1);
  std::string digits = exact.substr(0, 1) + exact.substr(2, e - 2);

  // Seven significant digits, halves away from zero.
  const bool roundUp = digits[7] >= '5';
  digits.resize(7);
  if (roundUp) {
    int k = 6;
    while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
    if (k >= 0) {
      ++digits[static_cast<size_t>(k)];
    } else {
      digits.insert(0, 1, '1');
      digits.resize(7);
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  const int count = static_cast<int>(digits.size());

  const int positions = exponent >= 0 ? std::max(exponent + 1, count) : count - exponent - 1;
  std::string out = sign;
  if (positions <= 7) {
    if (exponent >= 0) {
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    } else {
      out += "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (count > 1) out += "." + digits.substr(1);
  const int magnitude = std::abs(exponent);
  out += exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::string wholeNumberText(float value) {
  return std::to_string(std::lround(value));
}

std::string numberTextTrimmed(float value) {
  std::string text = numberText(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace tavimo::core
