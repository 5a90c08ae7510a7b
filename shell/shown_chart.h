#pragma once
// The chart on the screen, for what is made of it afterwards (a calendar, a print, a picture
// file): what it was drawn from, kept when it is drawn and forgotten when the area is emptied.

#include <string>

#include "chart/chart.h"
#include "shell/program.h"

namespace tavimo::shell {

// Keeps what the chart just drawn was drawn from, describes and says it to screen readers, and
// gives the surface's pictures the printed page's header as their caption.
void rememberShownChart(Program& p, const chart::DrawnChart& drawn);
// The chart area was emptied: no chart is shown, no partner's curves will be, the pictures have
// no caption, and screen readers are told so.
void forgetShownChart(Program& p);
// Tells screen readers the surface shows no chart (at start and whenever the area is emptied).
void describeNoChart(Program& p);
// The name a file of the shown chart is proposed under, without its extension: the name box's
// text and the month ("Sato-2024-03", "tavimo-2024-03" without a name); "tavimo" with no chart.
std::string shownChartFileStem(const Program& p);

}  // namespace tavimo::shell
