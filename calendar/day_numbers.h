#pragma once
// Today's date and the day number whose differences count days (origin in 1600).

#include "core/state.h"
#include "platform/runtime.h"

namespace tavimo::calendar {

// Today's year, month and day into computeDayNumber's inputs, from the ten-character date text.
void readTodaysDate(core::State& s, platform::System& system);
// dayNumber from dayYear, dayMonth, dayDay.
void computeDayNumber(core::State& s);

float dayNumber(float year, float month, float day);

}  // namespace tavimo::calendar
