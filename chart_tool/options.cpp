#include "chart_tool/options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <regex>
#include <set>

#include "chart/compatibility.h"
#include "platform/text/cp932.h"

namespace tavimo::chart_tool {

const char* const kChartToolUsage =
    "usage: tavimo-chart --birth YYYY-MM-DD --month YYYY-MM [--today YYYY-MM-DD] [--name NAME]\n"
    "                    [--png FILE] [--svg FILE] [--pdf FILE] [--scale N] [--caption]\n"
    "                    [--ops FILE] [--ics FILE [--ics-alarm]]\n"
    "                    [--days FILE [--days-format csv|json]]\n"
    "                    [--partner YYYY-MM-DD [--partner-name NAME]] [--compatibility]\n"
    "                    [--months N]\n"
    "       tavimo-chart --batch FILE\n"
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
    "             (default 1; 2 gives a 1280 x 1042 PNG; N may be 1.5), with one of them\n"
    "  --caption  write the name, the birth date and the month in the top band of --png,\n"
    "             --svg and --pdf, as a picture saved from the window has them\n"
    "  --ops      write the drawing log, one JSON object a line\n"
    "  --ics      write the month's good and caution days as an iCalendar file\n"
    "  --ics-alarm  give each of those events a reminder at 18:00 the day before (with --ics)\n"
    "  --days     write the day table: the date, the three rhythms in percent, the marked rows\n"
    "  --days-format  csv (the default, UTF-8) or json (JSON Lines), with --days\n"
    "             or --compatibility\n"
    "  --partner  a second birth date: its three curves over the chart, in darker colours\n"
    "             as beads, and a legend line with its name and the compatibility\n"
    "  --partner-name  the name of that legend line (UTF-8), with --partner\n"
    "  --compatibility  print the compatibility of the two people's rhythms, with --partner:\n"
    "             身体 N% 感情 N% 知性 N% 総合 N%, each round(100 x (1 + cos(2 pi D / P)) / 2)\n"
    "             for birth dates D days apart and the period P; --month may be left out\n"
    "  --months   N months from --month, 1 to 120 (default 1), with a file option: --ics and\n"
    "             --days one file of them all, --pdf a page a month, --png, --svg and --ops\n"
    "             a file a month, the month before the extension (out.png: out-2024-03.png,\n"
    "             out-2024-04.png, ...); months past 9999-12 are left out, with a note\n"
    "  --batch    run the jobs of FILE ('-': standard input) in one process: a line each,\n"
    "             the options of one command line, split as a shell splits words, without\n"
    "             expansion; each job writes what that command alone writes, a bad line is\n"
    "             reported with its number and the others run\n"
    "  --help     print this text         --version  print the version\n"
    "FILE '-' is standard output (for one output at most); a device or a FIFO is written\n"
    "where it is. The outputs of a run go in place together or not at all. Exit status: 0,\n"
    "or 2 with a one-line message (with --batch: 2 when any job failed).\n";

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

// One option of the command line: its name, whether a value follows it (after = or as the next
// argument), what it does with the value (an empty text, or the line that refuses it), and the
// options it means something only beside: refused alone rather than left unused.
enum class Takes {
  Value,    // --birth 1990-01-02, --birth=1990-01-02
  Nothing,  // --ics-alarm; a value after = makes it unknown
  Ignored,  // --help, --version: a value after = is ignored
};
struct Option {
  const char* name;
  Takes takes;
  std::string (*apply)(const std::string& name, const std::string& value, ChartToolOptions& o);
  std::vector<const char*> needsAnyOf = {};  // one of them at least, when not empty
};

std::string applyDate(const std::string& value, const char* name, int& y, int& m, int& d) {
  static const std::regex kDate(R"((\d{4})-(\d{2})-(\d{2}))");
  std::vector<int> n;
  if (!parseNumbers(value, kDate, n)) return std::string(name) + " must be YYYY-MM-DD: " + value;
  y = n[0], m = n[1], d = n[2];
  return "";
}

std::string applyToday(const std::string&, const std::string& value, ChartToolOptions& o) {
  using namespace std::chrono;
  int y = 0, m = 0, d = 0;
  const bool ok =
      applyDate(value, "--today", y, m, d).empty() && y >= 1 &&
      year_month_day(year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))).ok();
  if (!ok) return "--today must be a date YYYY-MM-DD: " + value;
  o.today = value.substr(0, 4) + "/" + value.substr(5, 2) + "/" + value.substr(8, 2);
  return "";
}

// An output's path: a file name, or "-" for standard output (which --png's message leaves out).
std::string applyPath(const std::string& name, const std::string& value,
                      std::optional<std::string>& path) {
  if (value.empty())
    return name + (name == "--png" ? " needs a file name" : " needs a file name or -");
  path = value;
  return "";
}

std::string applyMonth(const std::string&, const std::string& value, ChartToolOptions& o) {
  static const std::regex kMonth(R"((\d{4})-(\d{2}))");
  std::vector<int> n;
  if (!parseNumbers(value, kMonth, n)) return "--month must be YYYY-MM: " + value;
  o.year = n[0], o.month = n[1];
  return "";
}

// A line break or another control character, which the window's boxes never hold and which would
// break the calendar's lines: C0, DEL and C1 (U+0080 to U+009F, two bytes in UTF-8).
bool hasControlCharacter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return true;
    if (byte == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next < 0xa0) return true;
    }
  }
  return false;
}

std::string applyName(const std::string&, const std::string& value, ChartToolOptions& o) {
  if (hasControlCharacter(value))
    return "--name may not hold a line break or another control character";
  if (!platform::cp932::byteLength(value))
    return "--name has a character that Shift-JIS cannot hold";
  o.name = value;
  return "";
}

std::string applyPartner(const std::string&, const std::string& value, ChartToolOptions& o) {
  int y = 0, m = 0, d = 0;
  if (!applyDate(value, "--partner", y, m, d).empty() || !chart::isValidBirthDate({y, m, d}))
    return "--partner must be a date YYYY-MM-DD from the year 1 to 9999: " + value;
  o.partner = std::array<int, 3>{y, m, d};
  return "";
}

std::string applyPartnerName(const std::string&, const std::string& value, ChartToolOptions& o) {
  if (hasControlCharacter(value))
    return "--partner-name may not hold a line break or another control character";
  if (!platform::cp932::byteLength(value))
    return "--partner-name has a character that Shift-JIS cannot hold";
  o.partnerName = value;
  return "";
}

std::string applyScale(const std::string&, const std::string& value, ChartToolOptions& o) {
  const auto scale = parseScale(value);
  if (!scale) return "--scale must be a number above 0 and at most 8: " + value;
  o.scale = *scale;
  return "";
}

std::string applyMonths(const std::string&, const std::string& value, ChartToolOptions& o) {
  static const std::regex kCount(R"(\d{1,3})");
  if (value.empty()) return "--months needs a number from 1 to 120";
  const bool ok =
      std::regex_match(value, kCount) && std::stoi(value) >= 1 && std::stoi(value) <= 120;
  if (!ok) return "--months must be a whole number from 1 to 120: " + value;
  o.months = std::stoi(value);
  return "";
}

std::string applyDaysFormat(const std::string&, const std::string& value, ChartToolOptions& o) {
  if (value != "csv" && value != "json") return "--days-format must be csv or json: " + value;
  o.daysJson = value == "json";
  return "";
}

// The flags, whatever the value.
std::string applyHelp(const std::string&, const std::string&, ChartToolOptions& o) {
  o.help = true;
  return "";
}
std::string applyVersion(const std::string&, const std::string&, ChartToolOptions& o) {
  o.version = true;
  return "";
}
std::string applyCompatibility(const std::string&, const std::string&, ChartToolOptions& o) {
  o.compatibility = true;
  return "";
}
std::string applyIcsAlarm(const std::string&, const std::string&, ChartToolOptions& o) {
  o.icsAlarm = true;
  return "";
}
std::string applyCaption(const std::string&, const std::string&, ChartToolOptions& o) {
  o.caption = true;
  return "";
}

// In the order their needs are checked: the first option without what it needs is the one named.
const std::vector<Option>& chartToolOptions() {
  using O = ChartToolOptions;
  using S = const std::string&;
  static const std::vector<Option> kOptions{
      {"--help", Takes::Ignored, applyHelp},
      {"-h", Takes::Ignored, applyHelp},
      {"--version", Takes::Ignored, applyVersion},
      {"--birth", Takes::Value,
       [](S, S v, O& o) { return applyDate(v, "--birth", o.birthYear, o.birthMonth, o.birthDay); }},
      {"--month", Takes::Value, applyMonth},
      {"--today", Takes::Value, applyToday},
      {"--name", Takes::Value, applyName},
      {"--png", Takes::Value, [](S n, S v, O& o) { return applyPath(n, v, o.png); }},
      {"--svg", Takes::Value, [](S n, S v, O& o) { return applyPath(n, v, o.svg); }},
      {"--pdf", Takes::Value, [](S n, S v, O& o) { return applyPath(n, v, o.pdf); }},
      {"--ops", Takes::Value, [](S n, S v, O& o) { return applyPath(n, v, o.ops); }},
      {"--ics", Takes::Value, [](S n, S v, O& o) { return applyPath(n, v, o.ics); }},
      {"--days", Takes::Value, [](S n, S v, O& o) { return applyPath(n, v, o.days); }},
      {"--ics-alarm", Takes::Nothing, applyIcsAlarm, {"--ics"}},
      {"--partner", Takes::Value, applyPartner},
      {"--partner-name", Takes::Value, applyPartnerName, {"--partner"}},
      {"--compatibility", Takes::Nothing, applyCompatibility, {"--partner"}},
      {"--days-format", Takes::Value, applyDaysFormat, {"--days", "--compatibility"}},
      {"--scale", Takes::Value, applyScale, {"--png", "--svg", "--pdf"}},
      {"--caption", Takes::Nothing, applyCaption, {"--png", "--svg", "--pdf"}},
      {"--months",
       Takes::Value,
       applyMonths,
       {"--png", "--svg", "--pdf", "--ops", "--ics", "--days"}},
  };
  return kOptions;
}

// "--scale needs --png, --svg or --pdf"; empty when every option given has what it needs.
std::string missingNeed(const std::set<std::string>& given) {
  for (const Option& option : chartToolOptions()) {
    const auto& anyOf = option.needsAnyOf;
    if (anyOf.empty() || !given.count(option.name)) continue;
    std::string names;
    bool found = false;
    for (std::size_t i = 0; i < anyOf.size(); ++i) {
      found = found || given.count(anyOf[i]);
      names += (i == 0 ? "" : i + 1 == anyOf.size() ? " or " : ", ") + std::string(anyOf[i]);
    }
    if (!found) return std::string(option.name) + " needs " + names;
  }
  return "";
}

// The option of that name; null for one that is unknown, or that takes no value but got one.
const Option* findOption(const std::string& name, bool valueAfterEquals) {
  for (const Option& option : chartToolOptions())
    if (name == option.name)
      return valueAfterEquals && option.takes == Takes::Nothing ? nullptr : &option;
  return nullptr;
}

// The checks of the options as a whole, once each has been read: empty when they pass.
std::string checkTogether(const ChartToolOptions& o, const std::set<std::string>& given) {
  if (o.png == "-" && o.ops == "-") return "--png and --ops cannot both be standard output";
  int standardOutputs = 0;
  for (const auto* path : {&o.png, &o.svg, &o.pdf, &o.ops, &o.ics, &o.days})
    standardOutputs += *path == "-";
  standardOutputs += o.compatibility;  // its line goes to standard output
  if (standardOutputs > 1) return "only one output can be standard output";
  // A file a month has a name of its own for each month, which standard output has not.
  for (const auto& [name, path] :
       {std::pair{"--png", &o.png}, std::pair{"--svg", &o.svg}, std::pair{"--ops", &o.ops}})
    if (o.months > 1 && *path == "-")
      return std::string(name) + " - cannot take --months above 1: it writes a file a month";
  if (std::string missing = missingNeed(given); !missing.empty()) return missing;
  if (!given.count("--birth")) return "--birth is missing";
  const bool anyFile = o.png || o.svg || o.pdf || o.ops || o.ics || o.days;
  if (!given.count("--month") && (!o.compatibility || anyFile)) return "--month is missing";
  return "";
}

}  // namespace

ParsedOptions parseChartToolArgs(const std::vector<std::string>& args) {
  ChartToolOptions o;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool hasValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    const Option* option = findOption(name, hasValue);
    if (!option) return {std::nullopt, "unknown option: " + name};
    if (option->takes == Takes::Value && !hasValue) {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value"};
      value = args[++i];
    }
    // -h is --help by another name: given once either way.
    if (!given.insert(option->apply == applyHelp ? "--help" : name).second)
      return {std::nullopt, name + " is given more than once"};
    if (std::string refused = option->apply(name, value, o); !refused.empty())
      return {std::nullopt, refused};
  }
  if (o.help || o.version) return {o, ""};
  if (std::string refused = checkTogether(o, given); !refused.empty())
    return {std::nullopt, refused};
  o.monthGiven = given.count("--month") > 0;
  return {o, ""};
}

}  // namespace tavimo::chart_tool
