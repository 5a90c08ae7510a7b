#pragma once
// The weekday group, called once a day in day order while the day rows are drawn:
// prepareWeekday (prepare the day), computeWeekdayIndex (count days, take the weekday),
// lookUpWeekdayText (character and colour). Results pass through the shared state.

#include "core/chart_inputs.h"
#include "core/state.h"

namespace tavimo::calendar {

// Takes the display year box's text (converted from the display era code) and the display month
// box's text; advances the counter.
void prepareWeekday(core::State& s, const core::ChartInputs& boxes);
// Shifts January and February to months 14 and 15 of the previous year and sets weekdayIndex.
void computeWeekdayIndex(core::State& s);
// weekdayChar and weekdayColor for weekdayIndex; an index outside 0..6 changes nothing.
void lookUpWeekdayText(core::State& s);

// The count computeWeekdayIndex takes (1 January of year 1 is 0, a Monday), for a shifted year and
// month.
float weekdayCount(float shiftedYear, float shiftedMonth, float day);

}  // namespace tavimo::calendar
