#pragma once
// The months from the shown chart's on, for a calendar file or a print of several: each drawn as
// 翌月 would draw it after the one before, in the Western calendar.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/chart_inputs.h"
#include "core/state.h"
#include "platform/surface.h"
#include "shell/program.h"

namespace tavimo::shell {

// One month's chart: the state and the boxes' texts it is drawn from, and the state it leaves.
struct MonthChart {
  core::State drawnFrom;
  core::ChartInputs boxes;
  core::State drawn;
};

// The last year a month may be of: a calendar file writes a year in four digits; the window and
// its print draw every year the month steps reach.
inline constexpr int kLastCalendarYear = 9999;
inline constexpr int kNoLastYear = std::numeric_limits<int>::max();

// The shown chart's month as it was drawn (drawnFrom the state it left, no boxes), then the `count
// - 1` months after it, each drawn away from the screen so that its state holds the month's days;
// none past `lastYear`. Needs a shown chart.
std::vector<MonthChart> monthsFromShown(Program& p, int count, int lastYear);

// Draws the month's chart on `surface`, with the partner's curves when the shown chart has them.
void drawMonthChart(Program& p, const MonthChart& month, platform::Surface& surface);

// Asks how many months from the shown chart's, for what `caption` names; nothing when the user
// cancels. Needs a shown chart.
std::optional<int> askMonthCount(Program& p, const std::string& caption);

}  // namespace tavimo::shell
