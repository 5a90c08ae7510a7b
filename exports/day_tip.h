#pragma once
// The day under the pointer: the tip the chart shows for a date column, from the same day table
// as the calendar export and the day table file (chart::monthDays, and its column rule,
// chart::dayOfColumn).

#include <string>

#include "core/state.h"

namespace tavimo::exports {

// "+78%", "−12%" (U+2212, the minus sign), "0%": a rhythm as the day table rounds it.
std::string signedPercentText(float percent);

// The weekday of a day of the displayed month in one character: "月" to "日".
std::string weekdayText(const core::State& s, int day);

// The day whose date column holds the surface point (x, y) on a drawn chart, from the date row
// down to the last of the fifteen rows; 0 when the point is on no day of the month.
int dayAtPoint(const core::State& s, int x, int y);

// "3月15日(金)　身体 +78%　感情 −12%　知性 +40%", then one line for each marked row in its own
// words ("スポーツ 好調日"). Reads what a drawn chart leaves in the state: the display year and
// month, monthStartCount, monthLength. `day` is 1 to monthLength.
std::string dayTipText(const core::State& s, int day);

}  // namespace tavimo::exports
