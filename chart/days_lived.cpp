/*
 * Counts the days from the birth date to today as the difference of two day numbers, then words
 * and draws the result.
 */
#include "chart/days_lived.h"

#include "calendar/day_numbers.h"
#include "core/text_numbers.h"

namespace tavimo::chart {

std::string daysText(float days) {
  std::string text = core::numberText(days);
  // The number text starts with a space, so size 5 means four digits: " 1000" becomes " 1,000".
  if (text.size() >= 5) text.insert(text.size() - 3, ",");
  return text;
}

std::string drawDaysLived(core::State& s, platform::Surface& surface, platform::System& system) {
  s.dayYear = s.birthYear;
  s.dayMonth = s.birthMonth;
  s.dayDay = s.birthDay;
  calendar::computeDayNumber(s);
  // Saved now, because the second computeDayNumber overwrites dayNumber with today's.
  const float birth = s.dayNumber;

  calendar::readTodaysDate(s, system.localDateText());
  calendar::computeDayNumber(s);
  const float lived = float(double(s.dayNumber) - double(birth));
  // A birth date still to come counts as 0 days.
  const float days = lived <= 0 ? 0.0f : lived;

  const std::string text =
      "誕生日から今日(" + system.localDateText() + ")まで" + daysText(days) + "日です。";
  surface.text(10, 123, text, 2);
  surface.setFontSize(16);
  return text;
}

}  // namespace tavimo::chart
