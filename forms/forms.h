#pragma once
// The program's two forms.

#include "forms/layout.h"

namespace tavimo::forms {

const FormLayout& mainForm();      // MAINFORM "Tavimo3.2": inputs, buttons, chart
const FormLayout& birthdayForm();  // FORM2 "Birthday Data": ten records on two pages

}  // namespace tavimo::forms
