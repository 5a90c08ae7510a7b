/*
 * Turns two birth dates into percentages of how closely the three rhythms agree, and words the
 * result as a line, as JSON and as a verdict. Dates become serial days, their difference gives one
 * percentage per rhythm, and the rounded percentages give the overall figure. recordDate makes a
 * checked date from a record's raw texts; the arithmetic relies on valid dates without testing
 * them.
 */
#include "chart/compatibility.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "chart/curves.h"

namespace tavimo::chart {

namespace {

bool isLeap(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[std::size_t(month - 1)];
}

// A box's text as a whole number, spaces around it allowed; empty when it is anything else.
std::optional<int> wholeNumber(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  int value = 0;
  const auto [stop, fault] = std::from_chars(begin, end, value);
  // Refuses trailing characters, as in "12a", and numbers too large for an int. A minus sign is
  // parsed, so callers check the range themselves.
  if (fault != std::errc() || stop != end) return {};
  return value;
}

}  // namespace

bool isValidBirthDate(const BirthDate& d) {
  // The month is tested before daysInMonth is called, which indexes its table by month - 1.
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month);
}

long serialDayOf(const BirthDate& d) {
  const long y = d.year - 1;
  // The whole years before this one with their leap days: for 2024, 2023 * 365 + 505 - 20 + 5 =
  // 738885. 10 March then adds 31 + 29 + 10, giving 738955.
  long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < d.month; ++m) days += daysInMonth(d.year, m);
  return days + d.day;
}

int rhythmCompatibility(long deltaDays, int period) {
  // The remainder keeps the sign of deltaDays, which cosine ignores, so swapping the two people
  // changes nothing. 7 days at period 28 is a quarter turn and gives 50.
  const double angle = 2 * std::numbers::pi * double(deltaDays % period) / period;
  return int(std::lround(100 * (1 + std::cos(angle)) / 2));
}

Compatibility compatibilityOf(const BirthDate& a, const BirthDate& b) {
  const long delta = serialDayOf(a) - serialDayOf(b);
  Compatibility c;
  int sum = 0;
  for (std::size_t k = 0; k < c.percent.size(); ++k) {
    c.percent[k] = rhythmCompatibility(delta, int(kPeriods[k]));
    sum += c.percent[k];
  }
  c.overall = int(std::lround(sum / 3.0));  // a third is never a half: no tie to break
  return c;
}

std::string compatibilityLine(const Compatibility& c) {
  return "身体 " + std::to_string(c.percent[0]) + "% 感情 " + std::to_string(c.percent[1]) +
         "% 知性 " + std::to_string(c.percent[2]) + "% 総合 " + std::to_string(c.overall) + "%";
}

std::string compatibilityJson(const Compatibility& c) {
  return "{\"physical\":" + std::to_string(c.percent[0]) +
         ",\"sensitivity\":" + std::to_string(c.percent[1]) +
         ",\"intellectual\":" + std::to_string(c.percent[2]) +
         ",\"overall\":" + std::to_string(c.overall) + "}";
}

std::string compatibilityMeaning(const Compatibility& c) {
  const char* words = c.overall >= 75   ? "二人のリズムはよくそろっています"
                      : c.overall >= 50 ? "二人のリズムはおおむねそろっています"
                      : c.overall >= 25 ? "二人のリズムはずれがちです"
                                        : "二人のリズムはほぼ逆向きです";
  return std::string(words) + "（100% は同じ調子、0% は正反対）";
}

RecordDate recordDate(const core::BirthdayRecord& r) {
  const auto year = wholeNumber(r.year), month = wholeNumber(r.month), day = wholeNumber(r.day);
  if (!year || *year < 1 || *year > 9999) return {{}, "年が 1 から 9999 の西暦ではありません"};
  if (!month || *month < 1 || *month > 12) return {{}, "月が 1 から 12 の数ではありません"};
  if (!day || *day < 1 || *day > daysInMonth(*year, *month)) return {{}, "日がその月にありません"};
  return {BirthDate{*year, *month, *day}, ""};
}

// Tests the raw texts: a record holding a single space is not empty here, though recordDate finds
// no number in it.
bool isEmptyRecord(const core::BirthdayRecord& r) {
  return r.name.empty() && r.year.empty() && r.month.empty() && r.day.empty();
}

}  // namespace tavimo::chart
