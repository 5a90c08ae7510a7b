#include "chart/greeting.h"

#include <string>

#include "core/text_numbers.h"

namespace tavimo::chart {

void TANMSGE(platform::Form& form, platform::System& system) {
  if (form.text("EDIT1").empty()) return;

  // Characters 6-7 and 9-10 of the date text are the month and the day.
  const std::string date = system.localDateText();
  const float todayMonth = core::textValue(std::string_view(date).substr(5, 2));
  const float todayDay = core::textValue(std::string_view(date).substr(8, 2));

  const std::string name = form.text("EDIT26");
  const float birthMonth = core::textValue(form.text("EDIT2"));
  const float birthDay = core::textValue(form.text("EDIT3"));
  if (birthMonth != todayMonth || birthDay != todayDay) return;

  form.surface().text(10, 106, "★ " + name + "さん、誕生日おめでとう" + " ★", 13);
}

}  // namespace tavimo::chart
