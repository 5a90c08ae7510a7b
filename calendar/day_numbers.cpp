#include "calendar/day_numbers.h"

#include <cmath>
#include <string>

#include "core/date_text.h"
#include "core/text_numbers.h"

namespace tavimo::calendar {

void readTodaysDate(core::State& s, std::string_view localDateText) {
  const auto parts = core::splitDateText(localDateText);
  s.dayYear = core::textValue(parts.year);
  s.dayMonth = core::textValue(parts.month);
  s.dayDay = core::textValue(parts.day);
}

void computeDayNumber(core::State& s) {
  s.dayNumber = dayNumber(s.dayYear, s.dayMonth, s.dayDay);
}

// January and February count as months 13 and 14 of the previous year, so the leap day is the
// last day of the counted year. The month term multiplies by 30.6 held as a float (a little
// above 30.6), so that (M + 1) x 30.6 comes out whole for M + 1 = 5, 10 and 15.
float dayNumber(float year, float month, float day) {
  float y = year, m = month;
  if (m < 3) {
    m = static_cast<float>(double(m) + 12);
    y = static_cast<float>(double(y) - 1);
  }
  y = static_cast<float>(double(y) - 1600);
  const double yy = y;
  float n = static_cast<float>(365 * yy + std::floor(yy / 4) - std::floor(yy / 100) +
                               std::floor(yy / 400));
  n = static_cast<float>(double(n) + std::floor((double(m) + 1) * double(30.6f)) + double(day) - 1);
  return n;
}

}  // namespace tavimo::calendar
