#pragma once
// tavimo-chart: the chart of a month, or of several, drawn without a window: its picture (PNG,
// SVG, PDF), its drawing log, and the months' marked days as files.

#include <ostream>
#include <string>

#include "chart_tool/options.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/save/write_output.h"

namespace tavimo::shell {
struct Program;
}  // namespace tavimo::shell

namespace tavimo::chart_tool {

// Builds the main form off screen, with start-up's limits, fonts and state, and puts the dates
// and the name into its boxes as text (西暦 on for both years, as the layout has it).
void prepareMainForm(shell::Program& p, const ChartToolOptions& options);

// Draws the chart with the program's own checks and code, and writes the outputs together with
// platform::writeOutputsTogether: when one fails, no file is put in place. Returns the exit
// status: 0, or 2 with a one-line message on `err` for a refused date or an output that cannot be
// written.
int runChartTool(platform::FormRuntime& runtime, platform::System& system, platform::Files& files,
                 platform::Outputs& outputs, const ChartToolOptions& options, std::ostream& err);

// The same where every path is a file of `files` (a disk in memory): "-" writes to `out`.
int runChartTool(platform::FormRuntime& runtime, platform::System& system, platform::Files& files,
                 const ChartToolOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tavimo::chart_tool
