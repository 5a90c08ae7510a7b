#pragma once
// The last line of every chart: the days lived from the birth date up to today.

#include <string>

#include "core/state.h"
#include "platform/runtime.h"
#include "platform/surface.h"

namespace tavimo::chart {

// The number text of a count of days with one comma before its last three digits when it has
// four digits or more: 12353 gives " 12,353", 999 gives " 999". Only that one comma.
std::string daysText(float days);

// "誕生日から今日(2024/03/10)まで 12,353日です。" at (10, 123) in navy, then the font size 16.
// Uses computeDayNumber's inputs and result for the birth date and today. Returns the text drawn.
std::string drawDaysLived(core::State& s, platform::Surface& surface, platform::System& system);

}  // namespace tavimo::chart
