#pragma once
// The day under the pointer: the main form's surface shows, over a date column of the shown
// chart, that day's date, weekday, rhythms and marked rows (exports/day_tip.h).

#include "shell/program.h"

namespace tavimo::shell {

// The tip's text at a surface point: empty with no chart shown or off its date columns.
std::string chartTipAt(const Program& p, int x, int y);

// Gives the main form's surface that tip.
void installChartTip(Program& p);

}  // namespace tavimo::shell
