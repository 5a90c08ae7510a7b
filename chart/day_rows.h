#pragma once
// The date row (y = 142) and the weekday row (y = 157) of the displayed month, with today's date
// on a yellow box when the current month is displayed.

#include "core/chart_inputs.h"
#include "core/state.h"
#include "platform/runtime.h"
#include "platform/surface.h"

namespace tavimo::chart {

// Calls the weekday group once a day, days 1, 2, 3 ... in order, with the boxes' texts. Needs
// monthLength, displayYear and displayMonth; the font size in effect is 12. Returns today's day
// of the month when the current month is displayed, else 0.
int drawDayRows(core::State& s, const core::ChartInputs& boxes, platform::Surface& surface,
                platform::System& system);

}  // namespace tavimo::chart
