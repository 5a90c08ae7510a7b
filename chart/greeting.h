#pragma once
// The birthday greeting, drawn on every chart drawn on the person's birthday.

#include <string>

#include "core/chart_inputs.h"
#include "platform/runtime.h"
#include "platform/surface.h"

namespace tavimo::chart {

// Takes the birth year box's text (nothing when it is empty), the name and the birth month and
// day boxes' texts, and compares them with today's month and day; the displayed month and the
// birth year play no part. Draws at (10, 106) in yellow, in the font size in effect. Returns the
// text drawn, empty when there is none.
std::string drawBirthdayGreeting(const core::ChartInputs& boxes, platform::Surface& surface,
                                 platform::System& system);

}  // namespace tavimo::chart
