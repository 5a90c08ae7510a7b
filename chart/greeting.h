#pragma once
// The birthday greeting, drawn on every chart drawn on the person's birthday.

#include "platform/form.h"
#include "platform/runtime.h"

namespace tavimo::chart {

// Reads EDIT1 (nothing when it is empty), EDIT26 (the name), EDIT2 and EDIT3 (birth month and
// day) of the form and compares them with today's month and day; the displayed month and the
// birth year play no part. Draws at (10, 106) in yellow, in the font size in effect.
void drawBirthdayGreeting(platform::Form& form, platform::System& system);

}  // namespace tavimo::chart
