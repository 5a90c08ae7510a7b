#include "chart_tool/chart_tool.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <regex>
#include <sstream>

#include "chart/chart.h"
#include "exports/calendar_file.h"
#include "exports/day_table.h"
#include "forms/forms.h"
#include "platform/cp932.h"
#include "platform/drawing_log.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/replace_file.h"
#include "shell/date_entry.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace tavimo::chart_tool {

using shell::Program;

const char* const kChartToolUsage =
    "usage: tavimo-chart --birth YYYY-MM-DD --month YYYY-MM [--today YYYY-MM-DD] [--name NAME]\n"
    "                    [--png FILE] [--svg FILE] [--pdf FILE] [--scale N] [--ops FILE]\n"
    "                    [--ics FILE [--ics-alarm]] [--days FILE [--days-format csv|json]]\n"
    "       tavimo-chart --help | --version\n"
    "Draws the biorhythm chart of one month as the main window shows it after 表示, with both\n"
    "years in the Western calendar.\n"
    "  --birth    the birth date          --month    the month to draw\n"
    "  --today    the date the chart is drawn on (default: the system date)\n"
    "  --name     the name of the birthday greeting (UTF-8)\n"
    "  --png      write the drawing surface (640 x 521) as a PNG file\n"
    "  --svg      write the chart's picture as an SVG file (its texts as text)\n"
    "  --pdf      write it as a PDF file: one page of the picture's size at 96 dpi\n"
    "  --scale    N pixels of --png, --svg and --pdf for each surface pixel, 0 < N <= 8\n"
    "             (default 1; 2 gives a 1280 x 1042 PNG; N may be 1.5)\n"
    "  --ops      write the drawing log, one JSON object a line\n"
    "  --ics      write the month's good and caution days as an iCalendar file\n"
    "  --ics-alarm  give each of those events a reminder at 18:00 the day before\n"
    "  --days     write the day table: the date, the three rhythms in percent, the marked rows\n"
    "  --days-format  csv (the default, UTF-8) or json (JSON Lines)\n"
    "  --help     print this text         --version  print the version\n"
    "FILE '-' is standard output (for one output at most); a device or a FIFO is written\n"
    "where it is. Exit status: 0, or 2 with a one-line message.\n";

const char* const kChartToolVersion = TAVIMO_VERSION;

namespace {

bool parseNumbers(const std::string& text, const std::regex& pattern, std::vector<int>& parts) {
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  parts.clear();
  for (size_t i = 1; i < m.size(); ++i) parts.push_back(std::stoi(m[i].str()));
  return true;
}

// A scale as a decimal number (2, 1.5, 0.75), nothing before or after it; empty when the text is
// no such number or the scale is not above 0 and at most 8.
std::optional<double> parseScale(const std::string& text) {
  double scale = 0;
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, scale, std::chars_format::fixed);
  if (text.empty() || fault != std::errc() || stop != end || !std::isfinite(scale)) return {};
  if (!(scale > 0 && scale <= 8)) return {};
  return scale;
}

// The local date for the chart, fixed by --today or the system's own.
class ChartDateSystem : public platform::System {
 public:
  ChartDateSystem(platform::System& inner, std::optional<std::string> today)
      : inner_(inner), today_(std::move(today)) {}
  std::string localDateText() override { return today_ ? *today_ : inner_.localDateText(); }
  std::string executablePath() override { return inner_.executablePath(); }
  void openDocument(const std::string& path) override { inner_.openDocument(path); }

 private:
  platform::System& inner_;
  std::optional<std::string> today_;
};

// What a refusal of the program's checks means, by the box it emptied.
std::string refusal(bool finalCheck, const std::string& box, const ChartToolOptions& o) {
  const std::string birth = std::to_string(o.birthYear) + "-" + std::to_string(o.birthMonth) + "-" +
                            std::to_string(o.birthDay);
  if (!finalCheck) {
    if (box == forms::box::kBirthYear)
      return "--birth: the year " + std::to_string(o.birthYear) + " is refused";
    if (box == forms::box::kBirthMonth)
      return "--birth: the month " + std::to_string(o.birthMonth) + " is refused";
    if (box == forms::box::kBirthDay)
      return "--birth: the day " + std::to_string(o.birthDay) + " is refused";
    return "--month: the year " + std::to_string(o.year) + " is refused";
  }
  if (box == forms::box::kBirthYear) return "--month is before the month of birth " + birth;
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

ParsedOptions parseChartToolArgs(const std::vector<std::string>& args) {
  static const std::regex kDate(R"((\d{4})-(\d{2})-(\d{2}))"), kMonth(R"((\d{4})-(\d{2}))");
  ChartToolOptions o;
  bool haveBirth = false, haveMonth = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string opt = args[i], value;
    bool hasValue = false;
    if (const auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = opt.substr(eq + 1);
      opt = opt.substr(0, eq);
      hasValue = true;
    }
    if (opt == "--help" || opt == "-h") {
      o.help = true;
      continue;
    }
    if (opt == "--version") {
      o.version = true;
      continue;
    }
    if (opt == "--ics-alarm" && !hasValue) {
      o.icsAlarm = true;
      continue;
    }
    if (opt != "--birth" && opt != "--month" && opt != "--today" && opt != "--name" &&
        opt != "--png" && opt != "--svg" && opt != "--pdf" && opt != "--scale" && opt != "--ops" &&
        opt != "--ics" && opt != "--days" && opt != "--days-format")
      return {std::nullopt, "unknown option: " + opt};
    if (!hasValue) {
      if (i + 1 >= args.size()) return {std::nullopt, opt + " needs a value"};
      value = args[++i];
    }
    std::vector<int> n;
    if (opt == "--birth") {
      if (!parseNumbers(value, kDate, n))
        return {std::nullopt, "--birth must be YYYY-MM-DD: " + value};
      o.birthYear = n[0], o.birthMonth = n[1], o.birthDay = n[2];
      haveBirth = true;
    } else if (opt == "--month") {
      if (!parseNumbers(value, kMonth, n))
        return {std::nullopt, "--month must be YYYY-MM: " + value};
      o.year = n[0], o.month = n[1];
      haveMonth = true;
    } else if (opt == "--today") {
      using namespace std::chrono;
      const bool ok = parseNumbers(value, kDate, n) && n[0] >= 1 &&
                      year_month_day(year(n[0]), month(static_cast<unsigned>(n[1])),
                                     day(static_cast<unsigned>(n[2])))
                          .ok();
      if (!ok) return {std::nullopt, "--today must be a date YYYY-MM-DD: " + value};
      o.today = value.substr(0, 4) + "/" + value.substr(5, 2) + "/" + value.substr(8, 2);
    } else if (opt == "--name") {
      if (!platform::cp932::byteLength(value))
        return {std::nullopt, "--name has a character that Shift-JIS cannot hold"};
      o.name = value;
    } else if (opt == "--png") {
      if (value.empty()) return {std::nullopt, "--png needs a file name"};
      o.png = value;
    } else if (opt == "--svg" || opt == "--pdf") {
      if (value.empty()) return {std::nullopt, opt + " needs a file name or -"};
      (opt == "--svg" ? o.svg : o.pdf) = value;
    } else if (opt == "--scale") {
      const auto scale = parseScale(value);
      if (!scale) return {std::nullopt, "--scale must be a number above 0 and at most 8: " + value};
      o.scale = *scale;
    } else if (opt == "--ics" || opt == "--days") {
      if (value.empty()) return {std::nullopt, opt + " needs a file name or -"};
      (opt == "--ics" ? o.ics : o.days) = value;
    } else if (opt == "--days-format") {
      if (value != "csv" && value != "json")
        return {std::nullopt, "--days-format must be csv or json: " + value};
      o.daysJson = value == "json";
    } else {
      if (value.empty()) return {std::nullopt, "--ops needs a file name or -"};
      o.ops = value;
    }
  }
  if (o.help || o.version) return {o, ""};
  if (o.png == "-" && o.ops == "-")
    return {std::nullopt, "--png and --ops cannot both be standard output"};
  int standardOutputs = 0;
  for (const auto* path : {&o.png, &o.svg, &o.pdf, &o.ops, &o.ics, &o.days})
    standardOutputs += *path == "-";
  if (standardOutputs > 1) return {std::nullopt, "only one output can be standard output"};
  if (o.icsAlarm && !o.ics) return {std::nullopt, "--ics-alarm needs --ics"};
  if (!haveBirth) return {std::nullopt, "--birth is missing"};
  if (!haveMonth) return {std::nullopt, "--month is missing"};
  return {o, ""};
}

void prepareMainForm(Program& p, const ChartToolOptions& o) {
  p.mainForm = &p.runtime.createForm(forms::mainForm());  // built off screen, never shown
  bindControlsAndPaths(p);
  setInitialState(p);
  auto& form = p.main();
  form.setText(forms::box::kBirthYear, std::to_string(o.birthYear));
  form.setText(forms::box::kBirthMonth, std::to_string(o.birthMonth));
  form.setText(forms::box::kBirthDay, std::to_string(o.birthDay));
  form.setText(forms::box::kDisplayYear, std::to_string(o.year));
  form.setText(forms::box::kDisplayMonth, std::to_string(o.month));
  form.setText(forms::box::kName, o.name);
}

int runChartTool(platform::FormRuntime& runtime, platform::System& hostSystem,
                 platform::Files& files, platform::Outputs& outputs, const ChartToolOptions& o,
                 std::ostream& err) {
  ChartDateSystem system(hostSystem, o.today);
  Program p(runtime, system, files);
  prepareMainForm(p, o);
  auto& form = p.main();

  p.state.mainRequest = core::MainRequest::Chart;
  if (!readCheckAndConvert(p)) {
    err << "tavimo-chart: " << refusal(false, emptiedBox(form), o) << "\n";
    return 2;
  }
  if (!finalChecks(p)) {
    err << "tavimo-chart: " << refusal(true, emptiedBox(form), o) << "\n";
    return 2;
  }

  platform::DrawingLog log;
  form.setDrawingLog(&log);
  chart::drawChart(p.state, form, system);
  form.setDrawingLog(nullptr);

  std::ostringstream ops;
  log.write(ops);
  struct Output {
    const char* option;
    const std::optional<std::string>& path;
    std::string bytes;
  };
  // A picture's bytes would garble a terminal: refused before anything is written.
  for (const auto& [option, path] : {std::pair{"--png", &o.png}, std::pair{"--pdf", &o.pdf}}) {
    if (*path == "-" && outputs.standardOutputIsTerminal()) {
      err << "tavimo-chart: " << option
          << " -: standard output is a terminal; redirect it to a file or a pipe\n";
      return 2;
    }
  }
  exports::CalendarOptions calendarOptions;
  calendarOptions.eveningAlarm = o.icsAlarm;
  if (o.today) calendarOptions.stamp = stampOf(*o.today);
  const std::string days = !o.days      ? ""
                           : o.daysJson ? exports::dayTableJsonLines(p.state)
                                        : exports::dayTableCsv(p.state);
  for (const Output& output :
       {Output{"--png", o.png,
               o.png ? form.pictureBytes(platform::PictureFormat::Png, o.scale) : ""},
        Output{"--svg", o.svg,
               o.svg ? form.pictureBytes(platform::PictureFormat::Svg, o.scale) : ""},
        Output{"--pdf", o.pdf,
               o.pdf ? form.pictureBytes(platform::PictureFormat::Pdf, o.scale) : ""},
        Output{"--ops", o.ops, o.ops ? ops.str() : ""},
        Output{"--ics", o.ics,
               o.ics ? exports::monthCalendar(p.state, o.name, calendarOptions) : ""},
        Output{"--days", o.days, days}}) {
    if (!output.path) continue;
    try {
      platform::writeOutput(files, outputs, *output.path, output.bytes);
    } catch (const platform::RuntimeError& e) {
      err << "tavimo-chart: cannot write " << output.option << " " << *output.path << ": "
          << e.what() << "\n";
      return 2;
    }
  }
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
