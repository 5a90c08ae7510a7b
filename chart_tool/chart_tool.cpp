#include "chart_tool/chart_tool.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "chart/chart.h"
#include "chart/compatibility.h"
#include "chart/read_chart_inputs.h"
#include "chart_tool/legend_name.h"
#include "chart_tool/month_run.h"
#include "exports/calendar_file.h"
#include "exports/day_table.h"
#include "forms/forms.h"
#include "platform/draw/drawing_log.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/save/write_outputs.h"
#include "shell/date_entry.h"
#include "shell/picture_handlers.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace tavimo::chart_tool {

using shell::Program;

namespace {

// The local date for the chart, fixed by --today or the system's own.
class ChartDateSystem : public platform::System {
 public:
  ChartDateSystem(platform::System& inner, std::optional<std::string> today)
      : inner_(inner), today_(std::move(today)) {}
  std::string localDateText() override { return today_ ? *today_ : inner_.localDateText(); }
  std::string executablePath() override { return inner_.executablePath(); }
  bool openDocument(const std::string& path, const std::string& type) override {
    return inner_.openDocument(path, type);
  }

 private:
  platform::System& inner_;
  std::optional<std::string> today_;
};

// What a refusal of the program's checks means, by the box it emptied.
std::string refusal(bool finalCheck, const std::string& box, const ChartToolOptions& o) {
  char birth[32];  // as --birth gave it: YYYY-MM-DD
  std::snprintf(birth, sizeof birth, "%04d-%02d-%02d", o.birthYear, o.birthMonth, o.birthDay);
  if (!finalCheck) {
    if (box == forms::box::kBirthYear)
      return "--birth: the year " + std::to_string(o.birthYear) + " is refused";
    if (box == forms::box::kBirthMonth)
      return "--birth: the month " + std::to_string(o.birthMonth) + " is refused";
    if (box == forms::box::kBirthDay)
      return "--birth: the day " + std::to_string(o.birthDay) + " is refused";
    return "--month: the year " + std::to_string(o.year) + " is refused";
  }
  if (box == forms::box::kBirthYear)
    return std::string("--month is before the month of birth ") + birth;
  if (box == forms::box::kDisplayYear)
    return "--month must be within 1028 years after the birth year";
  return "--month: the month " + std::to_string(o.month) + " is refused";
}

// The iCalendar files' DTSTAMP for --today (YYYY/MM/DD): its midnight, UTC.
std::int64_t stampOf(const std::string& today) {
  using namespace std::chrono;
  const year_month_day date{year(std::stoi(today.substr(0, 4))),
                            month(static_cast<unsigned>(std::stoi(today.substr(5, 2)))),
                            day(static_cast<unsigned>(std::stoi(today.substr(8, 2))))};
  return duration_cast<seconds>(sys_days(date).time_since_epoch()).count();
}

std::string emptiedBox(platform::Form& form) {
  for (std::string_view b : {forms::box::kBirthYear, forms::box::kBirthMonth, forms::box::kBirthDay,
                             forms::box::kDisplayYear, forms::box::kDisplayMonth})
    if (form.text(b).empty()) return std::string(b);
  return "";
}

}  // namespace

void prepareMainForm(Program& p, const ChartToolOptions& o) {
  // Without --month (--compatibility alone) the birth month stands in for the checks.
  const int year = o.monthGiven ? o.year : o.birthYear;
  const int month = o.monthGiven ? o.month : o.birthMonth;
  p.mainForm = &p.runtime.createForm(forms::mainForm());  // built off screen, never shown
  bindControlsAndPaths(p);
  setInitialState(p);
  auto& form = p.main();
  form.setText(forms::box::kBirthYear, std::to_string(o.birthYear));
  form.setText(forms::box::kBirthMonth, std::to_string(o.birthMonth));
  form.setText(forms::box::kBirthDay, std::to_string(o.birthDay));
  form.setText(forms::box::kDisplayYear, std::to_string(year));
  form.setText(forms::box::kDisplayMonth, std::to_string(month));
  form.setText(forms::box::kName, o.name);
}

namespace {

// An output the options ask for: the option that names it, its path, and its bytes.
struct Output {
  const char* option;
  std::string path;
  std::string bytes;
};

// One month's chart as drawn: the state it leaves and what the outputs take of it.
struct DrawnMonth {
  YearMonth month;
  core::State state;
  std::string ops;                           // the drawing log as text
  std::vector<platform::DrawingOp> pageOps;  // for a page of a PDF of several months
  std::string png, svg;
};

// The chart drawn on the main form, with its drawing log.
DrawnMonth drawMonth(Program& p, platform::System& system, const ChartToolOptions& o,
                     YearMonth month) {
  auto& form = p.main();
  platform::DrawingLog log;
  const bool logged = o.ops || (o.pdf && o.months > 1);  // what the log is read for
  if (logged) form.setDrawingLog(&log);
  std::optional<chart::PartnerOverlay> partner;
  if (o.partner)
    partner = chart::PartnerOverlay{{(*o.partner)[0], (*o.partner)[1], (*o.partner)[2]},
                                    fitLegendName(o.partnerName)};
  chart::drawChart(p.state, chart::readChartInputs(form), form.surface(), system,
                   partner ? &*partner : nullptr);
  if (logged) form.setDrawingLog(nullptr);
  std::ostringstream ops;
  if (o.ops) log.write(ops);
  DrawnMonth drawn{month, p.state, ops.str(), {}, "", ""};
  if (o.caption) form.setPictureCaption(shell::printHeaderOf(o.name, p.state));
  if (o.pdf && o.months > 1) drawn.pageOps = form.pictureOps();
  if (o.png) drawn.png = form.pictureBytes(platform::PictureFormat::Png, o.scale);
  if (o.svg) drawn.svg = form.pictureBytes(platform::PictureFormat::Svg, o.scale);
  return drawn;
}

// The compatibility line (or JSON Line) on standard output.
int printCompatibility(platform::Outputs& outputs, const ChartToolOptions& o, std::ostream& err) {
  const chart::Compatibility c = chart::compatibilityOf(
      {o.birthYear, o.birthMonth, o.birthDay}, {(*o.partner)[0], (*o.partner)[1], (*o.partner)[2]});
  try {
    outputs.writeStandardOutput(
        (o.daysJson ? chart::compatibilityJson(c) : chart::compatibilityLine(c)) + "\n");
  } catch (const platform::RuntimeError& e) {
    err << "tavimo-chart: cannot write --compatibility: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

// A picture's bytes would garble a terminal: refused before anything is written.
bool refusePicturesOnTerminal(platform::Outputs& outputs, const ChartToolOptions& o,
                              std::ostream& err) {
  for (const auto& [option, path] : {std::pair{"--png", &o.png}, std::pair{"--pdf", &o.pdf}}) {
    if (*path == "-" && outputs.standardOutputIsTerminal()) {
      err << "tavimo-chart: " << option
          << " -: standard output is a terminal; redirect it to a file or a pipe\n";
      return true;
    }
  }
  return false;
}

// The path of a month's own file: the path itself for one month.
std::string pathOf(const std::string& path, const ChartToolOptions& o, YearMonth month) {
  return o.months == 1 ? path : monthFilePath(path, month);
}

// Every output in the order they are written: the files a month month by month, then the files
// of all the months.
std::vector<Output> outputsOf(Program& p, const ChartToolOptions& o,
                              const std::vector<DrawnMonth>& drawn) {
  std::vector<Output> all;
  for (const DrawnMonth& m : drawn)
    if (o.png) all.push_back({"--png", pathOf(*o.png, o, m.month), m.png});
  for (const DrawnMonth& m : drawn)
    if (o.svg) all.push_back({"--svg", pathOf(*o.svg, o, m.month), m.svg});
  if (o.pdf) {
    std::vector<std::vector<platform::DrawingOp>> pages;
    for (const DrawnMonth& m : drawn) pages.push_back(m.pageOps);
    all.push_back({"--pdf", *o.pdf,
                   o.months == 1 ? p.main().pictureBytes(platform::PictureFormat::Pdf, o.scale)
                                 : p.main().pdfPages(pages, o.scale)});
  }
  for (const DrawnMonth& m : drawn)
    if (o.ops) all.push_back({"--ops", pathOf(*o.ops, o, m.month), m.ops});
  std::vector<core::State> states;
  for (const DrawnMonth& m : drawn) states.push_back(m.state);
  if (o.ics) {
    exports::CalendarOptions calendarOptions;
    calendarOptions.eveningAlarm = o.icsAlarm;
    if (o.today) calendarOptions.stamp = stampOf(*o.today);
    all.push_back({"--ics", *o.ics, exports::monthsCalendar(states, o.name, calendarOptions)});
  }
  if (o.days)
    all.push_back({"--days", *o.days,
                   o.daysJson ? exports::dayTableJsonLines(states) : exports::dayTableCsv(states)});
  return all;
}

// Each month of the run drawn, the first with the state `p` has after the checks; each later one
// from the state before them, as a run of that month alone would draw it. Empty, with the line
// on `err`, when the program's checks refuse a month.
std::optional<std::vector<DrawnMonth>> drawMonths(Program& p, platform::System& system,
                                                  const ChartToolOptions& o,
                                                  const core::State& unchecked, std::ostream& err) {
  const std::vector<YearMonth> run = monthRun({o.year, o.month}, o.months);
  std::vector<DrawnMonth> drawn{drawMonth(p, system, o, run.front())};
  for (std::size_t i = 1; i < run.size(); ++i) {
    p.state = unchecked;
    p.main().setText(forms::box::kDisplayYear, std::to_string(run[i].year));
    p.main().setText(forms::box::kDisplayMonth, std::to_string(run[i].month));
    p.state.mainRequest = core::MainRequest::Chart;
    ChartToolOptions asked = o;
    asked.year = run[i].year, asked.month = run[i].month;
    const bool firstChecks = readCheckAndConvert(p);
    if (!firstChecks || !finalChecks(p)) {
      err << "tavimo-chart: --months reaches " << monthText(run[i]) << ": "
          << refusal(firstChecks, emptiedBox(p.main()), asked) << "\n";
      return std::nullopt;
    }
    drawn.push_back(drawMonth(p, system, o, run[i]));
  }
  if (int(run.size()) < o.months) {
    core::State past;
    past.displayYear = float(kLastMonth.year + 1);
    err << "tavimo-chart: --months: " << exports::calendarRefusal(past) << "; the months end at "
        << monthText(kLastMonth) << "\n";
  }
  return drawn;
}

}  // namespace

int runChartTool(platform::FormRuntime& runtime, platform::System& hostSystem,
                 platform::Files& files, platform::Outputs& outputs, const ChartToolOptions& o,
                 std::ostream& err) {
  ChartDateSystem system(hostSystem, o.today);
  Program p(runtime, system, files);
  prepareMainForm(p, o);
  const core::State unchecked = p.state;

  p.state.mainRequest = core::MainRequest::Chart;
  if (!readCheckAndConvert(p)) {
    err << "tavimo-chart: " << refusal(false, emptiedBox(p.main()), o) << "\n";
    return 2;
  }
  if (!finalChecks(p)) {
    err << "tavimo-chart: " << refusal(true, emptiedBox(p.main()), o) << "\n";
    return 2;
  }

  if (o.monthGiven) {
    const auto drawn = drawMonths(p, system, o, unchecked, err);
    if (!drawn) return 2;
    if (refusePicturesOnTerminal(outputs, o, err)) return 2;
    const std::vector<Output> all = outputsOf(p, o, *drawn);
    std::vector<platform::PendingOutput> pending;
    for (const Output& output : all) pending.push_back({output.path, output.bytes});
    try {
      platform::writeOutputsTogether(files, outputs, pending);
    } catch (const platform::OutputFailed& e) {
      err << "tavimo-chart: cannot write " << all[e.index].option << " " << all[e.index].path
          << ": " << e.what() << "\n";
      return 2;
    }
  }
  if (o.compatibility) return printCompatibility(outputs, o, err);
  return 0;
}

namespace {

// Every path names a file of the Files (missing until written); standard output is a stream.
class StreamOutputs : public platform::Outputs {
 public:
  explicit StreamOutputs(std::ostream& out) : out_(out) {}
  platform::PathNode examine(const std::string&) override { return {}; }
  void writeInPlace(const std::string& path, std::string_view) override {
    throw platform::RuntimeError("write " + path + ": no such device");
  }
  void writeStandardOutput(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_.flush()) throw platform::RuntimeError("write standard output: the stream failed");
  }

 private:
  std::ostream& out_;
};

}  // namespace

int runChartTool(platform::FormRuntime& runtime, platform::System& system, platform::Files& files,
                 const ChartToolOptions& o, std::ostream& out, std::ostream& err) {
  StreamOutputs outputs(out);
  return runChartTool(runtime, system, files, outputs, o, err);
}

}  // namespace tavimo::chart_tool
