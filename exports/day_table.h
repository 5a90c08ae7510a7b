#pragma once
// The displayed month day by day as a table: the date, the three rhythms (percent of their swing,
// rounded to a whole number) and the fifteen category rows (1 when the day is marked in the row).

#include <string>
#include <vector>

#include "core/state.h"

namespace tavimo::exports {

// CSV, UTF-8, CRLF lines: a header of 日付, 身体, 感情, 知性 and the fifteen rows' own words, then
// one line a day, the date as YYYY-MM-DD.
std::string dayTableCsv(const core::State& s);

// JSON Lines: one object a day, {"date":"2024-03-01","physical":83,"sensitivity":-43,
// "intellectual":10,"marks":["スポーツ 好調日",...]}, the marked rows' words in the rows' order.
std::string dayTableJsonLines(const core::State& s);

// Several months in one table, month after month: the CSV with its header once, the JSON Lines
// the months' lines one after the other.
std::string dayTableCsv(const std::vector<core::State>& months);
std::string dayTableJsonLines(const std::vector<core::State>& months);

}  // namespace tavimo::exports
