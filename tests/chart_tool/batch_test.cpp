// --batch: a line's words as a shell splits them, the command line that names a batch, and the
// jobs run in order with their line numbers.

#include "chart_tool/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "chart_tool/shell_words.h"

namespace tavimo::testing {
namespace {

using chart_tool::splitShellWords;
using Words = std::vector<std::string>;

// Quotes and backslashes shape a word without ending it, so pieces that touch are joined:
// --name="a b"c'd e' has no blank outside quotes and comes out as the one word --name=a bcd e. A
// pair of quotes with nothing inside still makes a word, an empty one, while a line of blanks
// makes none.
TEST(ShellWords, SplitAsAShellSplitsWithoutExpansion) {
  struct Case {
    const char* line;
    Words words;
  };
  for (const auto& c : std::vector<Case>{
           {"", {}},
           {"   \t ", {}},
           {"--png a.png", {"--png", "a.png"}},
           {"  --png \t a.png  ", {"--png", "a.png"}},
           {"--name '山田 太郎'", {"--name", "山田 太郎"}},
           {"--name \"山田 太郎\"", {"--name", "山田 太郎"}},
           {"--png a\\ b.png", {"--png", "a b.png"}},
           {"--png ''", {"--png", ""}},
           {"--png \"\"", {"--png", ""}},
           {"--name=\"a b\"c'd e'", {"--name=a bcd e"}},
           // Inside double quotes a backslash escapes only $ ` " and itself.
           {R"(--name "a\"b\\c\d\$")", {"--name", R"(a"b\c\d$)"}},
           // Inside single quotes nothing is special.
           {R"(--name 'a\"b$HOME')", {"--name", R"(a\"b$HOME)"}},
           // No expansion of any kind.
           {"--png $HOME/*.png ~ `date`", {"--png", "$HOME/*.png", "~", "`date`"}},
           // A comment starts only at a word's start.
           {"--png a#b.png # the rest", {"--png", "a#b.png"}},
           {"# a whole line", {}},
           {"--png '#'", {"--png", "#"}},
       }) {
    SCOPED_TRACE(c.line);
    const auto split = splitShellWords(c.line);
    EXPECT_EQ(split.error, "");
    EXPECT_EQ(split.words, c.words);
  }
}

// A refused line gives back its error and no words, so a caller cannot run the half that was read.
// In the third case the backslash escapes the last double quote, which leaves the first one open.
TEST(ShellWords, RefusesALineAShellWouldReadOnTheNext) {
  for (const auto& [line, error] : std::vector<std::pair<const char*, const char*>>{
           {"--png 'a.png", "a single quote is not closed"},
           {"--png \"a.png", "a double quote is not closed"},
           {"--png \"a.png\\\"", "a double quote is not closed"},
           {"--png a.png \\", "a backslash ends the line"},
       }) {
    SCOPED_TRACE(line);
    const auto split = splitShellWords(line);
    EXPECT_EQ(split.error, error);
    EXPECT_TRUE(split.words.empty());
  }
}

// An empty result has two meanings, told apart by the error text. With no error the arguments are
// simply not a batch, as with --birth alone; with an error they ask for one wrongly. A dash comes
// back as it is, like a file name.
TEST(BatchCommandLine, OnlyTheBatchAlone) {
  struct Case {
    Words args;
    std::optional<std::string> file;
    const char* error;
  };
  for (const auto& c : std::vector<Case>{
           {{"--birth", "1985-03-15"}, std::nullopt, ""},
           {{"--batch", "jobs.txt"}, "jobs.txt", ""},
           {{"--batch=jobs.txt"}, "jobs.txt", ""},
           {{"--batch", "-"}, "-", ""},
           {{"--batch"}, std::nullopt, "--batch needs a file name or -"},
           {{"--batch="}, std::nullopt, "--batch needs a file name or -"},
           {{"--batch", "jobs.txt", "--png", "a.png"},
            std::nullopt,
            "--batch takes a file and no other option: the jobs' options are its lines"},
           {{"--png", "a.png", "--batch=jobs.txt"},
            std::nullopt,
            "--batch takes a file and no other option: the jobs' options are its lines"},
       }) {
    // A fresh string per case, so that a message left by an earlier case cannot pass for this one.
    std::string error;
    EXPECT_EQ(chart_tool::batchFileOf(c.args, error), c.file);
    EXPECT_EQ(error, c.error);
  }
}

TEST(Batch, EveryJobRunsInOrderAndEachFaultNamesItsLine) {
  std::istringstream lines(
      "# charts\n"
      "--birth 1985-03-15 --month 2024-03 --png a.png\n"
      "\n"
      "--birth 1985-03-15 --month 2024-03 --png a.png --png b.png\n"
      "--birth 1985-03-15 --month 2024-04 --png 'c d.png'\r\n"
      "--help\n"
      "--batch other.txt\n"
      "--birth 1985-03-15 --month 2024-05 --days \"x\n"
      "--birth 1985-03-15 --month 2024-06 --days d.csv\n");
  // No error stream is passed here: the faults of unreadable lines wait in the jobs, and runBatch
  // prints them in line order among the messages of the jobs that ran.
  const auto jobs = chart_tool::readBatch(lines);
  std::vector<std::string> ran;
  std::ostringstream err;
  const int status = chart_tool::runBatch(
      jobs,
      [&](const chart_tool::ChartToolOptions& o, std::ostream& jobErr) {
        // The lines that reach this callback name either a picture or a day list; the last one has
        // no --png, so its --days stands in.
        ran.push_back(o.png ? *o.png : *o.days);
        if (o.month != 4) return 0;
        jobErr << "tavimo-chart: cannot write --png c d.png: a folder\n";
        return 2;
      },
      err);
  EXPECT_EQ(ran, (std::vector<std::string>{"a.png", "c d.png", "d.csv"}));
  EXPECT_EQ(err.str(),
            "tavimo-chart: line 4: --png is given more than once (see tavimo-chart --help)\n"
            "tavimo-chart: line 5: cannot write --png c d.png: a folder\n"
            "tavimo-chart: line 6: --help and --version are no jobs (see tavimo-chart --help)\n"
            "tavimo-chart: line 7: a job cannot be a batch (see tavimo-chart --help)\n"
            "tavimo-chart: line 8: a double quote is not closed\n");
  // The last job returned 0, yet the batch keeps the failure of the earlier ones.
  EXPECT_EQ(status, 2);

  std::istringstream good("--birth 1985-03-15 --month 2024-03 --png a.png\n");
  EXPECT_EQ(chart_tool::runBatch(
                chart_tool::readBatch(good),
                [](const chart_tool::ChartToolOptions&, std::ostream&) { return 0; }, err),
            0);
}

TEST(Batch, OnlyPicturesNeedTheToolkit) {
  struct Case {
    Words args;
    bool pictures;
  };
  const Words dates{"--birth", "1985-03-15", "--month", "2024-03"};
  // The last case adds nothing to the dates: a command line without an output still parses and
  // needs no pictures.
  for (const auto& c : std::vector<Case>{{{"--png", "a.png"}, true},
                                         {{"--svg", "a.svg"}, true},
                                         {{"--pdf", "a.pdf"}, true},
                                         {{"--ops", "a.jsonl"}, true},
                                         {{"--days", "d.csv", "--ics", "d.ics"}, false},
                                         {{"--partner", "1990-01-01", "--compatibility"}, false},
                                         {{}, false}}) {
    Words args = dates;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto parsed = chart_tool::parseChartToolArgs(args);
    // Has to stop the test on failure, because the next check dereferences the options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(chart_tool::needsPictures(*parsed.options), c.pictures) << args.back();
  }
}

}  // namespace
}  // namespace tavimo::testing
