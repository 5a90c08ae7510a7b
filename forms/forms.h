#pragma once
// The program's two forms.

#include "platform/layout.h"

namespace tavimo::forms {

// The layout types are the form runtime's.
using platform::Align;
using platform::ControlKind;
using platform::ControlLayout;
using platform::FontSpec;
using platform::FormLayout;

const FormLayout& mainForm();      // MAINFORM "Tavimo3.2": inputs, buttons, chart
const FormLayout& birthdayForm();  // FORM2 "Birthday Data": ten records on two pages

}  // namespace tavimo::forms
