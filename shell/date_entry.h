#pragma once
// Reading, converting and checking the birth date and the display month. A failed check empties
// the one box at fault and returns false: the main loop then goes to its restart point.

#include "shell/program.h"

namespace tavimo::shell {

// The checks before the month step: birth year, month, day, display year.
bool readCheckAndConvert(Program& p);
// The checks after it: birth month against the display month, the year span, the display month.
bool finalChecks(Program& p);

// birthMonthLength of birthMonth in birthYear; 30 for a month outside 1 to 12.
void computeBirthMonthLength(core::State& s);

}  // namespace tavimo::shell
