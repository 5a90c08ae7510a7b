#pragma once
// tavimo-chart's command line: what it may say, read into options or refused with one line.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::chart_tool {

struct ChartToolOptions {
  int birthYear = 0, birthMonth = 0, birthDay = 0;
  int year = 0, month = 0;
  std::optional<std::string> today;     // YYYY/MM/DD; the system date when left out
  std::string name;                     // UTF-8
  std::optional<std::string> png, ops;  // "-": standard output, for one of them at most
  std::optional<std::string> svg, pdf;  // the picture as vector drawing, "-" as well
  double scale = 1;                     // every surface pixel this many wide, 0 < scale <= 8
  bool caption = false;  // the pictures say whose chart and which month, as the window's do
  std::optional<std::string> ics, days;  // the iCalendar file and the day table, "-" as well
  bool icsAlarm = false;                 // a reminder the evening before each event
  bool daysJson = false;                 // the day table as JSON Lines rather than CSV
  // A second birth date: its three curves over every picture, and with `compatibility` the two
  // people's compatibility as one line on standard output (as JSON with daysJson).
  std::optional<std::array<int, 3>> partner;  // year, month, day: a valid date
  std::string partnerName;                    // UTF-8, for the overlay's legend line
  bool compatibility = false;
  // How many months from --month: one calendar and one day table of them all, a PDF page and a
  // PNG, SVG and drawing log file each (its month in the name) a month.
  int months = 1;
  bool monthGiven = true;  // false only beside --compatibility: nothing is drawn then
  bool help = false, version = false;
};

struct ParsedOptions {
  std::optional<ChartToolOptions> options;
  std::string error;  // one line, when options is empty
};

ParsedOptions parseChartToolArgs(const std::vector<std::string>& args);

extern const char* const kChartToolUsage;
extern const char* const kChartToolVersion;  // the project's version: "3.2"

}  // namespace tavimo::chart_tool
