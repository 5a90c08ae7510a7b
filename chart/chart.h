#pragma once
// One chart of the displayed month, from the accepted dates in the state and the texts of the
// boxes it reads again.

#include <string>

#include "chart/partner_curves.h"
#include "core/chart_inputs.h"
#include "core/state.h"
#include "platform/runtime.h"
#include "platform/surface.h"

namespace tavimo::chart {

// What a chart showed in words: the greeting (empty on other days than the birthday), the days
// lived message, and today's day of the month when the current month is displayed (else 0).
struct DrawnChart {
  std::string greeting;
  std::string daysLived;
  int today = 0;
};

// Draws the whole chart on the main form's surface, clearing what was there; `boxes` are the main
// form's texts as they stand when the chart starts (readChartInputs). The parts keep one order
// because each stands on the one before: the month tables are filled before the curves walk them
// and released after the last line, for they hold only this chart's days; and each part draws in
// the font size the one before left (16 after the frame, 12 after the row headers for the day
// rows and the messages); the days lived leave it at 16 again. A partner's curves, when one is
// given, come right after the person's own; without one not a pixel differs.
DrawnChart drawChart(core::State& s, const core::ChartInputs& boxes, platform::Surface& surface,
                     platform::System& system, const PartnerOverlay* partner = nullptr);

}  // namespace tavimo::chart
