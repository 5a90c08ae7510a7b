#pragma once
// One chart of the displayed month on the main form, from the accepted dates in the state.

#include "core/state.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace tavimo::chart {

// The white chart area (1, 139)-(636, 510).
void CHARTCLEAR(platform::Surface& surface);

// The whole chart: BIRTHSERIAL, MONTHSERIAL, the frame, MONTHDAYS, the curves with their marks,
// the row headers, the day rows, the greeting, the days-lived message (font size 16 again), and
// the release of the month tables.
void drawChart(core::State& s, platform::Form& mainForm, platform::System& system);

}  // namespace tavimo::chart
