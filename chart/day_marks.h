#pragma once
// The displayed month as data, day by day: the three rhythms and the category rows marked on each
// day, from the same steps and the same mark rules the chart draws with.
//
// A step belongs to the day in whose date column the chart draws it. The date of day d is centred
// on the step of day offset d - 1 (x = 114 + 16d), and its column is the 16 pixels around it, the
// box on today's date among them: a step drawn on a pixel 107 + 16d to 122 + 16d (x rounded as the
// surface rounds it), the steps from about d - 1.5 to d - 0.5 days (day 1 from offset 0). The last
// steps of the month, right of the last date's column, belong to no day of it.

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "core/state.h"

namespace tavimo::chart {

inline constexpr int kRowCount = 15;
using RowMarks = std::bitset<kRowCount>;  // bit k: row k of kCategoryRows

// The day of the month whose date column holds the pixel x is drawn on; 0 or more than the
// month's length when none.
int dayOfColumn(float x);

struct MonthDay {
  int day = 0;                     // 1 to monthLength
  std::array<float, 3> percent{};  // physical, sensitivity, intellectual: -100 to 100
  RowMarks marks;                  // the rows with a mark drawn in the day's column
};

// Every day of the displayed month. A rhythm's percent is its curve at the day's own offset
// (d - 1, where its date stands) as a share of the curve's swing: 100 at the top, -100 at the
// bottom. Reads monthStartCount, monthLength (both still set after a chart is drawn).
std::vector<MonthDay> monthDays(const core::State& s);

// A row's own words as the chart shows them, the spaces of its label made one: "運転 事故 注意日",
// "ポカ不手際 注意日" (a space before the closing 好調日, 注意日 or 充電日).
std::string rowTitle(int row);

}  // namespace tavimo::chart
