#pragma once
// The months of --months: the run from --month, and the file a month of --png, --svg and --ops.

#include <string>
#include <vector>

namespace tavimo::chart_tool {

struct YearMonth {
  int year = 0, month = 0;  // month 1 to 12
  friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The last month the outputs hold: a calendar file writes a year in four digits.
inline constexpr YearMonth kLastMonth{9999, 12};

// `count` months from `first` on, those past kLastMonth left out.
std::vector<YearMonth> monthRun(YearMonth first, int count);

// "2024-03".
std::string monthText(YearMonth m);

// The path of one month's file: the month after a hyphen before the name's extension
// ("out.png": "out-2024-03.png"), or at its end when it has none ("out": "out-2024-03").
std::string monthFilePath(const std::string& path, YearMonth m);

}  // namespace tavimo::chart_tool
