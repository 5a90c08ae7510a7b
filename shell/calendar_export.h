#pragma once
// カレンダーに書き出す: the good and caution days of the chart on the screen as an iCalendar file.

#include "shell/program.h"

namespace tavimo::shell {

// Asks how many months from the shown one, and where to save their calendar, and writes it
// there. Without a chart on the screen, or with a month past the year 9999, it says so and asks
// nothing; the months asked for past 9999-12 it says it leaves out. A file that cannot be written
// is a runtime error.
void exportCalendar(Program& p);

}  // namespace tavimo::shell
