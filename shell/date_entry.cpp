#include "shell/date_entry.h"

#include "calendar/month_tables.h"
#include "core/eras.h"
#include "core/text_numbers.h"
#include "forms/forms.h"

namespace tavimo::shell {

namespace {

bool fail(Program& p, std::string_view box) {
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
  s.enteredBirthYear = core::textValue(form.text(forms::box::kBirthYear));
  s.birthMonth = core::textValue(form.text(forms::box::kBirthMonth));
  s.birthDay = core::textValue(form.text(forms::box::kBirthDay));
  s.enteredDisplayYear = core::textValue(form.text(forms::box::kDisplayYear));
  s.displayMonth = core::textValue(form.text(forms::box::kDisplayMonth));

  // A group with no button on keeps its code.
  for (core::EraCode era : core::kEraCodes)
    if (form.isOn(forms::eraButton(era))) s.eraOf(core::fieldOf(era)) = era;

  if (!core::eraYearAccepted(s.birthEra, s.enteredBirthYear))
    return fail(p, forms::box::kBirthYear);
  s.birthYear = core::westernYear(s.birthEra, s.enteredBirthYear);

  computeBirthMonthLength(s);
  if (s.birthMonth < 1 || s.birthMonth > 12) return fail(p, forms::box::kBirthMonth);
  if (s.birthDay < 1 || s.birthDay > s.birthMonthLength) return fail(p, forms::box::kBirthDay);

  if (!core::eraYearAccepted(s.displayEra, s.enteredDisplayYear))
    return fail(p, forms::box::kDisplayYear);
  s.displayYear = core::westernYear(s.displayEra, s.enteredDisplayYear);
  return true;
}

bool finalChecks(Program& p) {
  auto& s = p.state;
  if (s.birthYear >= s.displayYear && s.birthMonth > s.displayMonth)
    return fail(p, forms::box::kBirthYear);
  const float span = static_cast<float>(double(s.displayYear) - double(s.birthYear));
  if (span > 1028 || span < 0) return fail(p, forms::box::kDisplayYear);
  if (s.displayMonth < 1 || s.displayMonth > 12) return fail(p, forms::box::kDisplayMonth);
  return true;
}

}  // namespace tavimo::shell
