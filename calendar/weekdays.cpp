#include "calendar/weekdays.h"

#include <array>
#include <cmath>

#include "core/eras.h"
#include "core/text_numbers.h"

namespace tavimo::calendar {

namespace {

struct WeekdayText {
  const char* character;
  float color;  // graphics colour: Saturday blue, Sunday red
};
constexpr std::array<WeekdayText, 7> kWeekdays{{
    {"月", 0},
    {"火", 0},
    {"水", 0},
    {"木", 0},
    {"金", 0},
    {"土", 3},
    {"日", 5},
}};

}  // namespace

void prepareWeekday(core::State& s, const core::ChartInputs& boxes) {
  s.weekdayYear = core::textValue(boxes.displayYear);
  // The year box holds a year of the display era; a Western year stays as it is.
  if (!core::isWestern(s.displayEra))
    s.weekdayYear = core::westernYear(s.displayEra, s.weekdayYear);
  s.weekdayMonth = core::textValue(boxes.displayMonth);
  s.weekdayCounter = static_cast<float>(double(s.weekdayCounter) + 1);
}

void computeWeekdayIndex(core::State& s) {
  if (s.weekdayMonth < 3) {
    s.weekdayYear = static_cast<float>(double(s.weekdayYear) - 1);
    s.weekdayMonth = static_cast<float>(double(s.weekdayMonth) + 13);
  } else {
    s.weekdayMonth = static_cast<float>(double(s.weekdayMonth) + 1);
  }
  const double n = weekdayCount(s.weekdayYear, s.weekdayMonth, s.weekdayCounter);
  s.weekdayIndex = static_cast<float>(n - std::floor(n / 7) * 7);
}

void lookUpWeekdayText(core::State& s) {
  for (size_t i = 0; i < kWeekdays.size(); ++i) {
    if (s.weekdayIndex == static_cast<float>(i)) {
      s.weekdayChar = kWeekdays[i].character;
      s.weekdayColor = kWeekdays[i].color;
    }
  }
}

// The month term multiplies by 30.6 held as a float (a little above 30.6), so that it comes out
// whole for the months 5, 10 and 15.
float weekdayCount(float shiftedYear, float shiftedMonth, float day) {
  const double y = shiftedYear;
  return static_cast<float>(std::floor(365.25 * y) + std::floor(double(30.6f) * shiftedMonth) +
                            std::floor(y / 400) + double(day) - std::floor(y / 100) - 429);
}

}  // namespace tavimo::calendar
