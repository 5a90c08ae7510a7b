/*
 * Draws a congratulation when today's month and day equal those in the birth boxes, and hands the
 * text back to the caller.
 */
#include "chart/greeting.h"

#include <string>

#include "core/date_text.h"
#include "core/text_numbers.h"

namespace tavimo::chart {

std::string drawBirthdayGreeting(const core::ChartInputs& boxes, platform::Surface& surface,
                                 platform::System& system) {
  if (boxes.birthYear.empty()) return {};

  const std::string date = system.localDateText();
  const auto today = core::splitDateText(date);
  const float todayMonth = core::textValue(today.month);
  const float todayDay = core::textValue(today.day);

  const float birthMonth = core::textValue(boxes.birthMonth);
  const float birthDay = core::textValue(boxes.birthDay);
  // Numbers are compared, not texts, so "3" in a box matches "03" in the date. Someone born on 29
  // February is greeted only in leap years.
  if (birthMonth != todayMonth || birthDay != todayDay) return {};

  const std::string greeting = "★ " + boxes.name + "さん、誕生日おめでとう" + " ★";
  surface.text(10, 106, greeting, 13);
  return greeting;
}

}  // namespace tavimo::chart
