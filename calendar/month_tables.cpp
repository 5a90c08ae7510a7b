#include "calendar/month_tables.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text_numbers.h"

namespace tavimo::calendar {

namespace {

// The month rows: item m (from 1) is the length of month m - 1, so the sum of items 1 to m is
// the number of days of the months before month m. December is in neither row.
constexpr std::string_view kLeapRow = "0,31,29,31,30,31,30,31,31,30,31,30";
constexpr std::string_view kCommonRow = "0,31,28,31,30,31,30,31,31,30,31,30";

// Reads the items of the selected row one after the other.
class RowReader {
 public:
  explicit RowReader(std::string_view row) : rest_(row) {}
  float next() {
    const size_t comma = rest_.find(',');
    const float item = core::textValue(rest_.substr(0, comma));
    rest_ = comma == std::string_view::npos ? std::string_view() : rest_.substr(comma + 1);
    return item;
  }

 private:
  std::string_view rest_;
};

float add(float a, double b) {
  return static_cast<float>(double(a) + b);
}

// Creates the table, reads items 1 to month of the year's row into it and adds them to the sum.
void fillMonthTable(std::optional<core::MonthTable>& table, const char* which, float year,
                    float month, float& monthDays) {
  // A table made twice is a fault of the flow; the shell's error stop catches it as it catches the
  // runtime's own errors.
  if (table) throw std::logic_error(std::string(which) + " month table exists already");
  table.emplace();
  RowReader row(isLeapYear(year) ? kLeapRow : kCommonRow);
  const float last = month;  // the bound is taken once; a month is never above 12
  for (float i = 1; i <= last && i <= 12; i = add(i, 1)) {
    const size_t m = static_cast<size_t>(i);
    (*table)[m] = row.next();
    monthDays = add(monthDays, (*table)[m]);
  }
}

bool hasFraction(double quotient) {
  return quotient != std::trunc(quotient);
}

}  // namespace

bool isLeapYear(float year) {
  const double y = year;
  if (hasFraction(y / 4)) return false;
  if (hasFraction(y / 100)) return true;
  return !hasFraction(y / 400);
}

float wholeYearDays(float year) {
  const float y = add(year, -1);
  const double yy = y;
  const float leaps =
      static_cast<float>(std::trunc(yy / 4) - std::trunc(yy / 100) + std::trunc(yy / 400));
  return static_cast<float>((yy - leaps) * 365 + double(leaps) * 366);
}

void computeBirthSerialDay(core::State& s) {
  s.birthWholeYearDays = wholeYearDays(s.birthYear);
  fillMonthTable(s.birthMonthTable, "birth", s.birthYear, s.birthMonth, s.birthMonthDays);
  s.birthSerialDay = static_cast<float>(double(s.birthWholeYearDays) + double(s.birthMonthDays) +
                                        double(s.birthDay));
}

void computeMonthSerialDays(core::State& s) {
  s.displayWholeYearDays = wholeYearDays(s.displayYear);
  fillMonthTable(s.displayMonthTable, "display", s.displayYear, s.displayMonth, s.displayMonthDays);
}

float monthLength(float year, float month) {
  if (month == 2) return isLeapYear(year) ? 29.f : 28.f;
  if (month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 ||
      month == 12)
    return 31;
  return 30;  // also for a month that is no whole number 1 to 12
}

void computeMonthLength(core::State& s) {
  s.monthLength = monthLength(s.displayYear, s.displayMonth);
}

void releaseMonthTables(core::State& s) {
  s.birthMonthTable.reset();
  s.displayMonthTable.reset();
}

}  // namespace tavimo::calendar
