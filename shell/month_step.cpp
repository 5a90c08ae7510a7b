/*
 * Moves the display month held in the state by one and writes the result back to the form. It
 * needs the Western year that readCheckAndConvert has just stored, and finalChecks afterwards
 * judges the stepped month.
 */
#include "shell/month_step.h"

#include <string>

#include "core/text_numbers.h"
#include "forms/forms.h"
#include "shell/startup.h"

namespace tavimo::shell {

void stepMonth(Program& p, Direction direction) {
  auto& s = p.state;
  auto& form = p.main();
  limitYearBox(form, core::kWesternDisplay);
  // The month wraps only from exactly 0 and exactly 13.
  if (direction == Direction::Back) {
    s.displayMonth = static_cast<float>(double(s.displayMonth) - 1);
    // January 2024 stepped back gives month 0, which becomes December 2023.
    if (s.displayMonth == 0) {
      s.displayMonth = 12;
      s.displayYear = static_cast<float>(double(s.displayYear) - 1);
    }
  } else {
    s.displayMonth = static_cast<float>(double(s.displayMonth) + 1);
    if (s.displayMonth == 13) {
      s.displayMonth = 1;
      s.displayYear = static_cast<float>(double(s.displayYear) + 1);
    }
  }
  const std::string month = core::numberTextTrimmed(s.displayMonth);
  const std::string year = core::numberTextTrimmed(s.displayYear);
  switchToWestern(p, core::YearField::Display);
  // The button change runs no handler, so the code is set here to agree with the Western year now
  // in the box.
  s.displayEra = core::kWesternDisplay;
  form.setText(forms::box::kDisplayYear, year);
  form.setText(forms::box::kDisplayMonth, month);
}

}  // namespace tavimo::shell
