#pragma once
// カレンダーに書き出す: the good and caution days of the chart on the screen as an iCalendar file.

#include <string>

#include "shell/program.h"

namespace tavimo::shell {

// Keeps what the chart just drawn was drawn from, for the exports of the chart on the screen.
void rememberShownChart(Program& p);
// The chart area was emptied: nothing is shown to export.
void forgetShownChart(Program& p);
// The name a file of the shown chart is proposed under, without its extension: the name box's
// text and the month ("Sato-2024-03", "tavimo-2024-03" without a name); "tavimo" with no chart.
std::string shownChartFileStem(const Program& p);

// Asks where to save the shown month's calendar and writes it there. Without a chart on the
// screen it says so and asks nothing. A file that cannot be written is a runtime error.
void exportCalendar(Program& p);

}  // namespace tavimo::shell
