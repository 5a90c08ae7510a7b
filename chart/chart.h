#pragma once
// One chart of the displayed month on the main form, from the accepted dates in the state.

#include "core/state.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace tavimo::chart {

// Draws the whole chart on the main form's surface, clearing what was there. The parts keep one
// order because each stands on the one before: the month tables are filled before the curves
// walk them and released after the last line, for they hold only this chart's days; and each
// part draws in the font size the one before left (16 after the frame, 12 after the row headers
// for the day rows and the messages); the days lived leave it at 16 again.
void drawChart(core::State& s, platform::Form& mainForm, platform::System& system);

}  // namespace tavimo::chart
