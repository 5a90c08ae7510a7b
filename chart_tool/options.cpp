#include "chart_tool/options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <regex>
#include <set>

#include "platform/cp932.h"

namespace tavimo::chart_tool {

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
    "             (default 1; 2 gives a 1280 x 1042 PNG; N may be 1.5), with one of them\n"
    "  --ops      write the drawing log, one JSON object a line\n"
    "  --ics      write the month's good and caution days as an iCalendar file\n"
    "  --ics-alarm  give each of those events a reminder at 18:00 the day before (with --ics)\n"
    "  --days     write the day table: the date, the three rhythms in percent, the marked rows\n"
    "  --days-format  csv (the default, UTF-8) or json (JSON Lines), with --days\n"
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

// Options that mean something only beside another: refused alone rather than left unused.
struct NeededOption {
  const char* option;
  std::vector<const char*> anyOf;  // one of them at least
};
const std::vector<NeededOption>& neededOptions() {
  static const std::vector<NeededOption> kNeeded{
      {"--ics-alarm", {"--ics"}},
      {"--days-format", {"--days"}},
      {"--scale", {"--png", "--svg", "--pdf"}},
  };
  return kNeeded;
}

// "--scale needs --png, --svg or --pdf"; empty when every option given has what it needs.
std::string missingNeed(const std::set<std::string>& given) {
  for (const NeededOption& n : neededOptions()) {
    if (!given.count(n.option)) continue;
    std::string names;
    bool found = false;
    for (std::size_t i = 0; i < n.anyOf.size(); ++i) {
      found = found || given.count(n.anyOf[i]);
      names += (i == 0 ? "" : i + 1 == n.anyOf.size() ? " or " : ", ") + std::string(n.anyOf[i]);
    }
    if (!found) return std::string(n.option) + " needs " + names;
  }
  return "";
}

}  // namespace

ParsedOptions parseChartToolArgs(const std::vector<std::string>& args) {
  static const std::regex kDate(R"((\d{4})-(\d{2})-(\d{2}))"), kMonth(R"((\d{4})-(\d{2}))");
  ChartToolOptions o;
  bool haveBirth = false, haveMonth = false;
  std::set<std::string> given;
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
      given.insert(opt);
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
    given.insert(opt);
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
  if (const std::string missing = missingNeed(given); !missing.empty())
    return {std::nullopt, missing};
  if (!haveBirth) return {std::nullopt, "--birth is missing"};
  if (!haveMonth) return {std::nullopt, "--month is missing"};
  return {o, ""};
}

}  // namespace tavimo::chart_tool
