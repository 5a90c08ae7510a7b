#pragma once
// One chart of the displayed month on the main form, from the accepted dates in the state.

#include "core/state.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace tavimo::chart {

// The whole chart: computeBirthSerialDay, computeMonthSerialDays, the frame, computeMonthLength,
// the curves with their marks, the row headers, the day rows, the greeting, the days-lived message
// (font size 16 again), and the release of the month tables.
void drawChart(core::State& s, platform::Form& mainForm, platform::System& system);

}  // namespace tavimo::chart
