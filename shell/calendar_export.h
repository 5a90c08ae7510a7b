#pragma once
// カレンダーに書き出す: the good and caution days of the chart on the screen as an iCalendar file.

#include "shell/program.h"

namespace tavimo::shell {

// Asks where to save the shown month's calendar and writes it there. Without a chart on the
// screen, or with a month past the year 9999, it says so and asks nothing. A file that cannot be
// written is a runtime error.
void exportCalendar(Program& p);

}  // namespace tavimo::shell
