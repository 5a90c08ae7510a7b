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

// The Western year of an era year, or nothing when the era does not accept it.
// Era codes 1/6 Western, 2/7 Heisei, 3/8 Showa, 4/9 Taisho, 5/10 Meiji.

}  // namespace tavimo::shell
