#include "shell/date_entry.h"

#include <array>
#include <limits>

#include "calendar/month_tables.h"
#include "core/text_numbers.h"

namespace tavimo::shell {

namespace {

struct Era {
  float offset;    // Western year = era year + offset
  float lastYear;  // the last era year accepted
};
constexpr float kNoLimit = std::numeric_limits<float>::infinity();
// Indexed by era code 1..5 (display codes 6..10 map onto the same rows).
constexpr std::array<Era, 5> kEras{{
    {0, kNoLimit},     // Western
    {1988, kNoLimit},  // Heisei
    {1925, 63},        // Showa
    {1911, 15},        // Taisho
    {1867, 45},        // Meiji
}};

const Era& era(int code) {
  return kEras[static_cast<size_t>((code - 1) % 5)];
}

bool fail(Program& p, const char* box) {
  p.main().setText(box, "");
  return false;
}

}  // namespace

bool eraYearAccepted(int code, float year) {
  return !(year < 1 || year > era(code).lastYear);
}

float westernYear(int code, float year) {
  return static_cast<float>(double(year) + era(code).offset);
}

void BIRTHMONTHDAYS(core::State& s) {
  const float m = s.birthMonth;
  if (m == 2)
    s.birthMonthLength = calendar::isLeapYear(s.birthYear) ? 29.f : 28.f;
  else if (m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12)
    s.birthMonthLength = 31;
  else
    s.birthMonthLength = 30;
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
    if (form.isOn("RADIO" + std::to_string(n)))
      (n <= 5 ? s.birthEra : s.displayEra) = static_cast<float>(n);

  const int birthEra = static_cast<int>(s.birthEra), displayEra = static_cast<int>(s.displayEra);
  if (!eraYearAccepted(birthEra, s.enteredBirthYear)) return fail(p, "EDIT1");
  s.birthYear = westernYear(birthEra, s.enteredBirthYear);

  BIRTHMONTHDAYS(s);
  if (s.birthMonth < 1 || s.birthMonth > 12) return fail(p, "EDIT2");
  if (s.birthDay < 1 || s.birthDay > s.birthMonthLength) return fail(p, "EDIT3");

  if (!eraYearAccepted(displayEra, s.enteredDisplayYear)) return fail(p, "EDIT4");
  s.displayYear = westernYear(displayEra, s.enteredDisplayYear);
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
