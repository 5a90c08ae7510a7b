#include "chart/day_rows.h"

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/weekdays.h"
#include "core/text_numbers.h"

namespace tavimo::chart {

namespace {

constexpr double kDateY = 142, kWeekdayY = 157;
constexpr int kDateColor = 3, kTodayColor = 13;

// The weekday of the next day of the month, drawn at size 12 whatever size is in effect.
void drawNextWeekday(core::State& s, const core::ChartInputs& boxes, platform::Surface& surface,
                     double x) {
  calendar::prepareWeekday(s, boxes);
  calendar::computeWeekdayIndex(s);
  calendar::lookUpWeekdayText(s);
  const int remembered = surface.fontSize();
  surface.setFontSize(12);
  surface.text(x, kWeekdayY, s.weekdayChar, static_cast<int>(s.weekdayColor));
  surface.setFontSize(remembered);
}

}  // namespace

int drawDayRows(core::State& s, const core::ChartInputs& boxes, platform::Surface& surface,
                platform::System& system) {
  calendar::readTodaysDate(s, system.localDateText());
  const bool currentMonth = s.dayYear == s.displayYear && s.dayMonth == s.displayMonth;
  const float today = s.dayDay;

  // Days 1 to 9: the weekday sits two pixels right of the date.
  float d = 0;
  float x = 122;
  while (d + 1 < 10) {
    d = d + 1;
    const std::string date = core::numberText(d);
    if (currentMonth && today == d)
      surface.box(double(x) + 3, kDateY, double(x) + 13, 154, kTodayColor, true);
    surface.text(x, kDateY, date, kDateColor);
    x = x + 16;
    drawNextWeekday(s, boxes, surface, double(x) - 14);
  }

  // Days 10 onwards start 4 pixels left of where day 10 would fall; the weekday sits 6 right.
  x = 262;
  for (d = 10; d <= s.monthLength; d = d + 1) {
    if (currentMonth && today == d)
      surface.box(double(x) + 5, kDateY, double(x) + 20, 154, kTodayColor, true);
    surface.text(x, kDateY, core::numberText(d), kDateColor);
    drawNextWeekday(s, boxes, surface, double(x) + 6);
    x = x + 16;
  }
  return currentMonth ? int(today) : 0;
}

}  // namespace tavimo::chart
