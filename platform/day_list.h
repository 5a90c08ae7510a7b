#pragma once
// What the day list shows: the shown month day by day in words. Its words are its layout's
// (DayListLayout); its rows are made by the program, the window only shows, copies and prints them.

#include <array>
#include <string>
#include <vector>

#include "platform/layout.h"

namespace tavimo::platform {

struct DayListRow {
  std::array<std::string, kDayListColumns> cells;  // as shown and read out
  std::string copyLine;  // the row as copied: tab-separated, numbers a spreadsheet reads
  bool today = false;
};

struct DayListContent {
  std::string heading;  // the line over the list and over the printed page: whose month it is
  std::string summary;  // lines in words under the heading; says so when there is no chart
  std::vector<DayListRow> rows;  // none when there is no chart
  std::string document;          // the print job's name
};

}  // namespace tavimo::platform
