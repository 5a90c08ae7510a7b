#include "shell/date_entry.h"

#include "calendar/month_tables.h"
#include "core/eras.h"
#include "core/text_numbers.h"
#include "forms/forms.h"

namespace tavimo::shell {

namespace {

bool fail(Program& p, const char* box) {
  p.main().setText(box, "");
  return false;
}

}  // namespace

void computeBirthMonthLength(core::State& s) {
  s.birthMonthLength = calendar::monthLength(s.birthYear, s.birthMonth);
}

bool readCheckAndConvert(Program& p) {
  auto& s = p.state;
  auto& form = p.main();
  s.enteredBirthYear = core::textValue(form.text("EDIT1"));
  s.birthMonth = core::textValue(form.text("EDIT2"));
  s.birthDay = core::textValue(form.text("EDIT3"));
  s.enteredDisplayYear = core::textValue(form.text("EDIT4"));
  s.displayMonth = core::textValue(form.text("EDIT5"));

  // A group with no button on keeps its code.
  for (int n = 1; n <= 10; ++n)
    if (form.isOn(forms::eraButton(n)))
      (n <= 5 ? s.birthEra : s.displayEra) = static_cast<float>(n);

  const int birthEra = static_cast<int>(s.birthEra), displayEra = static_cast<int>(s.displayEra);
  if (!core::eraYearAccepted(birthEra, s.enteredBirthYear)) return fail(p, "EDIT1");
  s.birthYear = core::westernYear(birthEra, s.enteredBirthYear);

  computeBirthMonthLength(s);
  if (s.birthMonth < 1 || s.birthMonth > 12) return fail(p, "EDIT2");
  if (s.birthDay < 1 || s.birthDay > s.birthMonthLength) return fail(p, "EDIT3");

  if (!core::eraYearAccepted(displayEra, s.enteredDisplayYear)) return fail(p, "EDIT4");
  s.displayYear = core::westernYear(displayEra, s.enteredDisplayYear);
  return true;
}

bool finalChecks(Program& p) {
  auto& s = p.state;
  if (s.birthYear >= s.displayYear && s.birthMonth > s.displayMonth) return fail(p, "EDIT1");
  const float span = static_cast<float>(double(s.displayYear) - double(s.birthYear));
  if (span > 1028 || span < 0) return fail(p, "EDIT4");
  if (s.displayMonth < 1 || s.displayMonth > 12) return fail(p, "EDIT5");
  return true;
}

}  // namespace tavimo::shell
