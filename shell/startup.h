#pragma once
// Start-up: the main form's limits and fonts, the file paths, the initial state, this month.

#include "core/eras.h"
#include "shell/program.h"

namespace tavimo::shell {

// Creates and shows the main form and registers the handlers of both forms.
void createMainForm(Program& p);
// The steps before the error stop is in place: limits and font sizes, the two file paths.
void bindControlsAndPaths(Program& p);
// The steps after it: the initial state and this year and month in the display boxes.
void setInitialState(Program& p);

// Today's four-digit year into EDIT4 and its month without a leading "0" into EDIT5.
void putThisMonth(Program& p);

// 西暦 on and the four eras off, for the birth year (RADIO1..RADIO5) or the display year
// (RADIO6..RADIO10), as the program sets them: no handler runs.
void switchToWestern(Program& p, core::YearField field);

// The input limit of the year box that the era code counts, by the era: the digits of its years.
// The limit only stops typing: a box already holding more keeps them.
void limitYearBox(platform::Form& form, core::EraCode eraCode);

}  // namespace tavimo::shell
