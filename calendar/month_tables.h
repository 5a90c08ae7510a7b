#pragma once
// Serial days (1 January of year 1 is day 1) and month lengths.

#include "core/state.h"

namespace tavimo::calendar {

// The leap-year rule, tested in floating point: divisible by 4, and not by 100 or by 400.
bool isLeapYear(float year);

// The days of a month: 31, 30, or 28 or 29 for February by the leap-year rule; 30 for a month
// that is no whole number from 1 to 12.
float monthLength(float year, float month);

// Days of the years 1 to year - 1.
float wholeYearDays(float year);

// Birth whole-year days, birth month days (added to the sum) and the birth serial day.
// Creates the birth month table.
void computeBirthSerialDay(core::State& s);
// Display whole-year days and display month days (added to the sum). Creates the display table.
void computeMonthSerialDays(core::State& s);
// monthLength of the displayed month.
void computeMonthLength(core::State& s);
// Releases both month tables at the end of a chart.
void releaseMonthTables(core::State& s);

}  // namespace tavimo::calendar
