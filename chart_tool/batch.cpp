/*
 * Turns lines of options into jobs and runs them one after another. readBatch parses the whole
 * input before runBatch starts the first job, and a line it refuses stays in the list as a job
 * without options, so its error comes out in line order among the other jobs' messages. Both kinds
 * of message pass through reportForLine, which adds the line number.
 */
#include "chart_tool/batch.h"

#include <sstream>

#include "chart_tool/shell_words.h"

namespace tavimo::chart_tool {

namespace {

constexpr std::string_view kPrefix = "tavimo-chart: ";

// Each line of a job's messages with its line's number after the program's name.
void reportForLine(int line, const std::string& messages, std::ostream& err) {
  std::istringstream lines(messages);
  const std::string where = "line " + std::to_string(line) + ": ";
  for (std::string text; std::getline(lines, text);) {
    if (text.rfind(kPrefix, 0) == 0)
      err << kPrefix << where << text.substr(kPrefix.size()) << "\n";
    else
      err << kPrefix << where << text << "\n";
  }
}

}  // namespace

std::optional<std::string> batchFileOf(const std::vector<std::string>& args, std::string& error) {
  bool named = false;
  for (const std::string& a : args) named = named || a == "--batch" || a.rfind("--batch=", 0) == 0;
  if (!named) return std::nullopt;
  // "--batch=" is 8 characters long, so a size above 8 means that a file name follows.
  if (args.size() == 1 && args[0].rfind("--batch=", 0) == 0 && args[0].size() > 8)
    return args[0].substr(8);
  if (args.size() == 2 && args[0] == "--batch" && !args[1].empty()) return args[1];
  error = args.size() == 1 ? "--batch needs a file name or -"
                           : "--batch takes a file and no other option: the jobs' options are "
                             "its lines";
  return std::nullopt;
}

bool needsPictures(const ChartToolOptions& o) {
  return o.monthGiven && (o.png || o.svg || o.pdf || o.ops);
}

std::vector<BatchJob> readBatch(std::istream& batch) {
  std::vector<BatchJob> jobs;
  int number = 0;
  for (std::string line; std::getline(batch, line);) {
    // Counted before any line is skipped, so the numbers match the file's own lines, blank ones
    // included.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const ShellWords split = splitShellWords(line);
    if (!split.error.empty()) {
      jobs.push_back({number, std::nullopt, split.error});
      continue;
    }
    if (split.words.empty()) continue;  // a blank line or a comment
    ParsedOptions parsed = parseChartToolArgs(split.words);
    if (parsed.options && (parsed.options->help || parsed.options->version))
      parsed = {std::nullopt, "--help and --version are no jobs"};
    // Looks at every word, option values too, and replaces whatever result or error the parse
    // gave.
    for (const std::string& word : split.words)
      if (word == "--batch" || word.rfind("--batch=", 0) == 0)
        parsed = {std::nullopt, "a job cannot be a batch"};
    if (!parsed.options) parsed.error += " (see tavimo-chart --help)";
    jobs.push_back({number, std::move(parsed.options), parsed.error});
  }
  return jobs;
}

int runBatch(const std::vector<BatchJob>& jobs, const JobRunner& run, std::ostream& err) {
  bool allSucceeded = true;
  for (const BatchJob& job : jobs) {
    if (!job.options) {
      reportForLine(job.line, job.error, err);
      allSucceeded = false;
      continue;
    }
    std::ostringstream messages;
    const int status = run(*job.options, messages);
    reportForLine(job.line, messages.str(), err);
    // The job has already run by here, so an earlier failure affects only the final status.
    allSucceeded = allSucceeded && status == 0;
  }
  return allSucceeded ? 0 : 2;
}

}  // namespace tavimo::chart_tool
