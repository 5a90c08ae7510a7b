#pragma once
// tavimo-chart: the chart of one month drawn without a window: its picture (PNG, SVG, PDF), its
// drawing log, and the month's marked days as files.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/write_output.h"

namespace tavimo::shell {
struct Program;
}  // namespace tavimo::shell

namespace tavimo::chart_tool {

struct ChartToolOptions {
  int birthYear = 0, birthMonth = 0, birthDay = 0;
  int year = 0, month = 0;
  std::optional<std::string> today;      // YYYY/MM/DD; the system date when left out
  std::string name;                      // UTF-8
  std::optional<std::string> png, ops;   // "-": standard output, for one of them at most
  std::optional<std::string> svg, pdf;   // the picture as vector drawing, "-" as well
  double scale = 1;                      // every surface pixel this many wide, 0 < scale <= 8
  std::optional<std::string> ics, days;  // the iCalendar file and the day table, "-" as well
  bool icsAlarm = false;                 // a reminder the evening before each event
  bool daysJson = false;                 // the day table as JSON Lines rather than CSV
  bool help = false, version = false;
};

struct ParsedOptions {
  std::optional<ChartToolOptions> options;
  std::string error;  // one line, when options is empty
};

ParsedOptions parseChartToolArgs(const std::vector<std::string>& args);

extern const char* const kChartToolUsage;
extern const char* const kChartToolVersion;  // the project's version: "3.2"

// Builds the main form off screen, with start-up's limits, fonts and state, and puts the dates
// and the name into its boxes as text (西暦 on for both years, as the layout has it).
void prepareMainForm(shell::Program& p, const ChartToolOptions& options);

// Draws the chart with the program's own checks and code, and writes each output with
// platform::writeOutput. Returns the exit status: 0, or 2 with a one-line message on `err` for a
// refused date or an output that cannot be written (an output written before it stays whole).
int runChartTool(platform::FormRuntime& runtime, platform::System& system, platform::Files& files,
                 platform::Outputs& outputs, const ChartToolOptions& options, std::ostream& err);

// The same where every path is a file of `files` (a disk in memory): "-" writes to `out`.
int runChartTool(platform::FormRuntime& runtime, platform::System& system, platform::Files& files,
                 const ChartToolOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tavimo::chart_tool
