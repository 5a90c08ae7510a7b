#include "chart/greeting.h"

#include <string>

#include "core/date_text.h"
#include "core/text_numbers.h"
#include "forms/forms.h"

namespace tavimo::chart {

void drawBirthdayGreeting(platform::Form& form, platform::System& system) {
  if (form.text(forms::box::kBirthYear).empty()) return;

  const std::string date = system.localDateText();
  const auto today = core::splitDateText(date);
  const float todayMonth = core::textValue(today.month);
  const float todayDay = core::textValue(today.day);

  const std::string name = form.text(forms::box::kName);
  const float birthMonth = core::textValue(form.text(forms::box::kBirthMonth));
  const float birthDay = core::textValue(form.text(forms::box::kBirthDay));
  if (birthMonth != todayMonth || birthDay != todayDay) return;

  form.surface().text(10, 106, "★ " + name + "さん、誕生日おめでとう" + " ★", 13);
}

}  // namespace tavimo::chart
