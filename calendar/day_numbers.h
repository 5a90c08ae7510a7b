#pragma once
// Today's date and the day number whose differences count days (origin in 1600).

#include <string_view>

#include "core/state.h"

namespace tavimo::calendar {

// Today's year, month and day into computeDayNumber's inputs, from the system's ten-character
// date text (2024/03/10).
void readTodaysDate(core::State& s, std::string_view localDateText);
// dayNumber from dayYear, dayMonth, dayDay.
void computeDayNumber(core::State& s);

float dayNumber(float year, float month, float day);

}  // namespace tavimo::calendar
