/*
 * Gathers the texts of six main-form boxes into one value without parsing or checking them, so an
 * empty or malformed entry is passed on as it stands.
 */
#include "chart/read_chart_inputs.h"

#include "forms/forms.h"

namespace tavimo::chart {

core::ChartInputs readChartInputs(const platform::Form& mainForm) {
  return {
      .birthYear = mainForm.text(forms::box::kBirthYear),
      .birthMonth = mainForm.text(forms::box::kBirthMonth),
      .birthDay = mainForm.text(forms::box::kBirthDay),
      .displayYear = mainForm.text(forms::box::kDisplayYear),
      .displayMonth = mainForm.text(forms::box::kDisplayMonth),
      .name = mainForm.text(forms::box::kName),
  };
}

}  // namespace tavimo::chart
