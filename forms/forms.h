#pragma once
// The program's two forms.

#include <string>
#include <string_view>

#include "core/eras.h"
#include "platform/layout.h"

namespace tavimo::forms {

// The layout types are the form runtime's.
using platform::Align;
using platform::ButtonKey;
using platform::ControlKind;
using platform::ControlLayout;
using platform::FontSpec;
using platform::FormLayout;

// The forms' names, as the runtime finds them.
inline constexpr std::string_view kMainFormName = "MAINFORM";
inline constexpr std::string_view kBirthdayFormName = "FORM2";

const FormLayout& mainForm();      // MAINFORM "Tavimo3.2": inputs, buttons, chart
const FormLayout& birthdayForm();  // FORM2 "Birthday Data": ten records on two pages

// The main form's boxes, by what they hold. The routines name them so: a misspelt name fails to
// compile, where a misspelt string would reach the error stop only when it runs.
namespace box {
inline constexpr std::string_view kBirthYear = "EDIT1";
inline constexpr std::string_view kBirthMonth = "EDIT2";
inline constexpr std::string_view kBirthDay = "EDIT3";
inline constexpr std::string_view kDisplayYear = "EDIT4";
inline constexpr std::string_view kDisplayMonth = "EDIT5";
inline constexpr std::string_view kName = "EDIT26";

// The box of a year entered with an era: EDIT1 the birth year, EDIT4 the display year.
constexpr std::string_view year(core::YearField field) {
  return field == core::YearField::Birth ? kBirthYear : kDisplayYear;
}
}  // namespace box

// The main form's radio button of an era code: RADIO1 (the birth year in the Western calendar) to
// RADIO10 (the display year in Meiji).
std::string eraButton(int eraCode);

}  // namespace tavimo::forms
