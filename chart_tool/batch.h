#pragma once
// --batch: many charts, tables and calendars in one process. Each line of the batch is one job,
// written as the options of one command line (split as a shell splits them, without expansion);
// each job writes exactly what that command alone writes.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart_tool/options.h"

namespace tavimo::chart_tool {

// The batch a command line asks for: "--batch FILE" or "--batch=FILE" alone, FILE "-" for
// standard input. Nothing when --batch is not among the arguments; `error` says why when it is
// there but the line is not so.
std::optional<std::string> batchFileOf(const std::vector<std::string>& args, std::string& error);

// True when a job draws a picture or its log and so needs the toolkit's surface and fonts; the
// day table, the calendar file and the compatibility line need neither.
bool needsPictures(const ChartToolOptions& options);

// Runs one job with the options of a line; its error lines go to the stream given. Returns the
// job's exit status.
using JobRunner = std::function<int(const ChartToolOptions&, std::ostream& err)>;

// One job of the batch as read: its line's number and its options, or why the line is refused.
struct BatchJob {
  int line = 0;
  std::optional<ChartToolOptions> options;
  std::string error;
};

// Reads every line of `batch` (blank lines and comments are no jobs; a line may end in CR LF).
std::vector<BatchJob> readBatch(std::istream& batch);

// Runs the jobs in order, each message of a job or of a refused line on `err` as the single
// command prints it, with "line N: " after "tavimo-chart: ". A refused line or a failed job does
// not stop the others. Returns 0 when every job succeeded, 2 otherwise.
int runBatch(const std::vector<BatchJob>& jobs, const JobRunner& run, std::ostream& err);

}  // namespace tavimo::chart_tool
