// The month's marked days as files, checked against what the chart draws: the iCalendar file read
// back with libical's parser and the day table, both against the marks of the drawing log.

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <sstream>

#include "chart/day_marks.h"
#include "chart_tool/chart_tool.h"
#include "exports/calendar_file.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

// Rows are numbered from 0 to 14 in the order of chart::rowTitle, and the day table's mark columns
// follow the same order.
constexpr int kRows = 15;
// The colour number each row's marks carry in the drawing log, indexed by row. A value added here
// also needs a name in cssName.
constexpr std::array<int, kRows> kRowColors{5, 9, 7, 3, 5, 7, 3, 9, 7, 3, 9, 5, 3, 5, 7};

// Reads a number from one JSON line of the log without a parser. The quotes in the search keep "x"
// from matching "x1", and the 3 skips them and the colon. A missing key gives -1, which a real -1
// cannot be told from.
double number(const std::string& line, const std::string& key) {
  const auto at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size() + 3));
}

// Day -> rows marked, from the marks in the drawing log: a stroke or a box in a row's band of the
// row's colour, or the gamble row's own stroke; the day is the date column of the mark's x.
std::map<int, std::set<int>> marksInLog(const std::string& log, int monthLength) {
  // Rows are kept as a set, so a mark drawn with several strokes counts once for its day.
  std::map<int, std::set<int>> days;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const bool isLine = line.find("\"op\":\"line\"") != std::string::npos;
    const bool isBox = line.find("\"op\":\"box\"") != std::string::npos;
    if (!isLine && !isBox) continue;
    const double x1 = number(line, "x1"), x2 = number(line, "x2"), y1 = number(line, "y1"),
                 y2 = number(line, "y2");
    const int color = int(number(line, "color"));
    double x = 0;
    int row = -1;
    // This stroke runs upward, from 271 to 257, so the general test below, which wants y2 to be y1
    // + 13, would miss it. Its top, 257, is where the band of row 2 starts: 225 + 2 * 16.
    if (isLine && y1 == 271 && y2 == 257 && color == 7) {
      row = 2, x = x1 + 2;
    } else if (y1 >= 225 && int(y1 - 225) % 16 == 0 && y2 == y1 + 13) {
      // Bands are 16 high from y 225 and a mark fills 13 of that: y1 = 305 gives (305 - 225) / 16,
      // row 5.
      row = int(y1 - 225) / 16;
      x = isLine ? x1 : x2 - 6;
      // The row must be checked first, since it indexes kRowColors. The colour test drops other
      // drawing that happens to fit a band, and a line counts only if it is vertical.
      if (row >= kRows || color != kRowColors[row] || (isLine && x1 != x2)) continue;
    } else {
      continue;
    }
    const int day = chart::dayOfColumn(float(x));
    // Marks in columns outside the month are dropped, so a run that goes on into the next month
    // ends at the last day here.
    if (day >= 1 && day <= monthLength) days[day].insert(row);
  }
  return days;
}

using Date = std::chrono::year_month_day;

Date dateOf(const icaltimetype& t) {
  return Date{std::chrono::year(t.year), std::chrono::month(unsigned(t.month)),
              std::chrono::day(unsigned(t.day))};
}

// One VEVENT reduced to what the tests compare. The strings are copies, so an Event outlives the
// libical tree it came from, and a property that is absent leaves its string empty.
struct Event {
  std::string uid, summary, description, categories, color;
  Date first, last;  // the first and the last day of the event
  bool allDay;
  bool hasEnd, hasDuration;  // DTEND, DURATION
  // Kept in libical's own type because the test also asks whether it is UTC and whether it has a
  // time of day.
  icaltimetype stamp;
  std::string trigger, action, alarmText;
};

// Gives the value of the first property of that kind in its iCalendar form, or an empty text if
// there is none. The buffer belongs to libical, so it is copied into a string at once.
std::string textOf(icalcomponent* c, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(c, kind);
  return p ? icalproperty_get_value_as_string(p) : "";
}

// The events as libical reads them back, each property through its own value; the parse must
// find no error in the file.
std::vector<Event> parseEvents(const std::string& text, std::string* version = nullptr,
                               std::string* product = nullptr) {
  // The tree is owned here and freed at the end of the function, after each event has been copied
  // out of it.
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  std::vector<Event> events;
  if (!calendar) return events;
  // libical does not fail on a malformed line but leaves an error property in the tree, so a
  // result that is not null proves little until these are counted.
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << text;
  if (version) *version = textOf(calendar, ICAL_VERSION_PROPERTY);
  if (product) *product = textOf(calendar, ICAL_PRODID_PROPERTY);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    Event ev{};
    ev.uid = icalcomponent_get_uid(e);
    if (const char* summary = icalcomponent_get_summary(e)) ev.summary = summary;
    if (const char* description = icalcomponent_get_description(e)) ev.description = description;
    ev.categories = textOf(e, ICAL_CATEGORIES_PROPERTY);
    ev.color = textOf(e, ICAL_COLOR_PROPERTY);
    icalproperty* stamp = icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY);
    icalproperty* start = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
    icalproperty* end = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY);
    icalproperty* duration = icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY);
    EXPECT_TRUE(stamp && start) << ev.uid;
    // An event without a stamp or a start has already been reported and is left out, as the lines
    // below read both.
    if (!stamp || !start) continue;
    ev.stamp = icalproperty_get_dtstamp(stamp);
    const icaltimetype first = icalproperty_get_dtstart(start);
    ev.first = dateOf(first);
    ev.hasEnd = end, ev.hasDuration = duration;
    // The event counts as all-day only if its start is a DATE and, where there is a DTEND, that is
    // one too.
    ev.allDay = first.is_date;
    // The day after the last: DTEND, or the start and its length in days.
    std::chrono::sys_days after = std::chrono::sys_days(ev.first);
    if (end) {
      const icaltimetype t = icalproperty_get_dtend(end);
      after = std::chrono::sys_days(dateOf(t));
      ev.allDay = ev.allDay && t.is_date;
    } else if (duration) {
      const icaldurationtype d = icalproperty_get_duration(duration);
      // Only whole days may make up the length; any other unit would be lost in the sum below.
      EXPECT_FALSE(d.is_neg || d.weeks || d.hours || d.minutes || d.seconds) << ev.uid;
      after += std::chrono::days(d.days);
    }
    // DTEND is exclusive: an end on 9 May gives 8 May as the last day. With neither DTEND nor
    // DURATION the last day would fall before the first and match no expected run.
    ev.last = Date(after - std::chrono::days(1));
    // Without an alarm the three texts stay empty, which is how the tests see that none was
    // written.
    if (icalcomponent* alarm = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT)) {
      ev.trigger = icaldurationtype_as_ical_string(
          icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
              .duration);
      ev.action = textOf(alarm, ICAL_ACTION_PROPERTY);
      ev.alarmText = textOf(alarm, ICAL_DESCRIPTION_PROPERTY);
    }
    events.push_back(ev);
  }
  icalcomponent_free(calendar);
  return events;
}

// Gives -1 for a title that belongs to no row; callers must check that before using the result as
// an index.
int rowOfTitle(const std::string& title) {
  for (int row = 0; row < kRows; ++row)
    if (chart::rowTitle(row) == title) return row;
  return -1;
}

// The CSS names of the rows' colours, as a calendar program shows them.
std::string cssName(int graphicsColor) {
  // The four keys are the values found in kRowColors; at() throws for any other colour instead of
  // comparing with an empty name.
  const std::map<int, std::string> names{{3, "blue"}, {5, "red"}, {7, "magenta"}, {9, "lime"}};
  return names.at(graphicsColor);
}

size_t countOf(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Shared by the tests that run the whole tool. Each run draws the chart and writes the exports
// from the same arguments, so the drawing log can serve as the yardstick for the files.
class Exports : public MainFormTest {
 protected:
  // Runs tavimo-chart with the files in memory; returns a file's bytes by its path.
  std::map<std::string, std::string> run(std::vector<std::string> args) {
    // The drawing log is asked for in every run, under the key "ops" of the returned map.
    args.insert(args.end(), {"--ops", "ops"});
    const auto parsed = chart_tool::parseChartToolArgs(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::ostringstream out, err;
    FakeFiles toolFiles;
    platform::qt::QtFormRuntime toolRuntime;  // one main form each
    EXPECT_EQ(chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err),
              0)
        << err.str();
    std::map<std::string, std::string> written;
    for (const auto& [path, content] : toolFiles.disk) written[path] = content.data;
    // Standard output gets the key "-", the name the options use for it. A caller that indexes a
    // path that was not written gets an empty text, not an error.
    written["-"] = out.str();
    return written;
  }
};

// The fields repeat by hand what the arguments say, so that the expected dates do not come from
// the code under test; name must equal the value of --name, and length the days of the month.
struct MonthCase {
  const char* what;
  std::vector<std::string> args;  // --today among them
  int year, month, length;
  std::string name;
  bool someRowEmpty, runToMonthEnd;  // a row without an event; a run to the last day
  Date today;                        // DTSTAMP: its midnight, UTC
};

// GoogleTest finds this by its name and uses it to show the parameter; otherwise it would print
// the raw bytes of the struct.
void PrintTo(const MonthCase& c, std::ostream* out) {
  *out << c.what;
}

using std::chrono::year;
// The months sit at the edges: the first and last year of four digits, a leap February, a turn of
// the year and a month in which each row has an event. Only the last case has a run that cannot be
// closed with a DTEND.
const MonthCase kMonths[] = {
    {"the busiest month",
     {"--birth", "1985-03-15", "--month", "2043-05", "--today", "2043-05-15"},
     2043,
     5,
     31,
     "",
     false,
     true,
     year(2043) / 5 / 15},
    {"an ordinary month with a name",
     {"--birth", "1990-05-15", "--month", "2024-06", "--today", "2024-06-10", "--name", "山田"},
     2024,
     6,
     30,
     "山田",
     true,
     true,
     year(2024) / 6 / 10},
    {"a leap February",
     {"--birth", "2000-02-29", "--month", "2024-02", "--today", "2024-02-29", "--name", "閏"},
     2024,
     2,
     29,
     "閏",
     true,
     true,
     year(2024) / 2 / 29},
    {"December, whose runs end in the next year",
     {"--birth", "1960-12-31", "--month", "1999-12", "--today", "2024-03-10"},
     1999,
     12,
     31,
     "",
     true,
     true,
     year(2024) / 3 / 10},
    {"the first month, events on 1 January of the year 1",
     {"--birth", "0001-01-01", "--month", "0001-01", "--today", "0001-01-01", "--name", "一"},
     1,
     1,
     31,
     "一",
     false,
     true,
     year(1) / 1 / 1},
    {"December 3000, whose runs end in 3001, drawn in 3001",
     {"--birth", "2990-01-01", "--month", "3000-12", "--today", "3001-01-05"},
     3000,
     12,
     31,
     "",
     true,
     true,
     year(3001) / 1 / 5},
    {"January 3001",
     {"--birth", "2990-01-01", "--month", "3001-01", "--today", "3001-01-05", "--name", "山田"},
     3001,
     1,
     31,
     "山田",
     true,
     true,
     year(3001) / 1 / 5},
    {"the last month, a run to 9999-12-31",
     {"--birth", "9000-01-01", "--month", "9999-12", "--today", "9999-12-31"},
     9999,
     12,
     31,
     "",
     true,
     true,
     year(9999) / 12 / 31},
};

// Joins the fixture's run() with GetParam(), so each test below is written once and runs for each
// month.
class ExportedMonth : public Exports, public ::testing::WithParamInterface<MonthCase> {};

// Builds the runs twice, once from the marks in the drawing log and once from the parsed calendar,
// and compares them as sets of row, first day and last day.
TEST_P(ExportedMonth, CalendarEventsAreTheRunsOfTheDrawnMarks) {
  const MonthCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--ics", "month.ics"});
  auto written = run(args);
  const auto drawn = marksInLog(written["ops"], c.length);

  // The runs of consecutive marked days in each row, from the log.
  std::set<std::tuple<int, int, int>> expected;  // row, first day, last day
  for (int row = 0; row < kRows; ++row)
    for (int d = 1; d <= c.length; ++d) {
      // count() comes before at(), which would throw for a day without marks.
      if (!drawn.count(d) || !drawn.at(d).count(row)) continue;
      const int first = d;
      while (d + 1 <= c.length && drawn.count(d + 1) && drawn.at(d + 1).count(row)) ++d;
      // The loop above has moved d to the end of the run, so the search goes on behind it: marks
      // on days 4, 5 and 6 give one entry, 4 to 6, not three.
      expected.insert({row, first, d});
    }

  const std::string& text = written["month.ics"];
  std::string version, product;
  const std::vector<Event> events = parseEvents(text, &version, &product);
  EXPECT_EQ(version, "2.0");
  // The project's version, the one tavimo-chart --version prints.
  EXPECT_EQ(product, std::string("-//Tavimo//Tavimo ") + chart_tool::kChartToolVersion + "//JA");
  // Every start is a DATE, written as such; no date of libical's own making.
  EXPECT_EQ(countOf(text, "\r\nDTSTART;VALUE=DATE:"), events.size());
  EXPECT_EQ(text.find("00000000"), std::string::npos);
  const std::chrono::year_month month{year(c.year), std::chrono::month(unsigned(c.month))};
  std::set<std::tuple<int, int, int>> found;
  std::set<std::string> uids;
  std::set<int> rowsWithEvents;
  bool toMonthEnd = false;
  for (const Event& e : events) {
    SCOPED_TRACE(e.uid);
    // Cuts the name and the ": " after it by length in bytes: 山田 takes six in UTF-8, so eight are
    // dropped.
    const std::string title = c.name.empty() ? e.summary : e.summary.substr(c.name.size() + 2);
    const int row = rowOfTitle(title);
    // Must stop the test here, because the row indexes kRowColors below.
    ASSERT_GE(row, 0) << e.summary;
    // The cut above went by length alone; this proves that what was cut off was the name and the
    // separator.
    EXPECT_EQ(e.summary, c.name.empty() ? title : c.name + ": " + title);
    EXPECT_EQ(e.description, c.name.empty() ? "" : e.summary);
    // Rows 0 to 7 share one category, rows 8 to 14 the other.
    EXPECT_EQ(e.categories, row < 8 ? "好調日" : "注意日");
    EXPECT_EQ(e.color, cssName(kRowColors[std::size_t(row)]));
    EXPECT_TRUE(e.allDay);
    EXPECT_EQ(std::pair(int(e.stamp.year), unsigned(e.stamp.month)),
              std::pair(int(c.today.year()), unsigned(c.today.month())));
    EXPECT_EQ(e.stamp.day, int(unsigned(c.today.day())));
    EXPECT_TRUE(icaltime_is_utc(e.stamp) && !e.stamp.is_date && e.stamp.hour == 0);
    EXPECT_EQ(e.first.year() / e.first.month(), month);
    EXPECT_EQ(e.last.year() / e.last.month(), month);
    // DTEND, the day after the last, can always be written but after 9999-12-31.
    const bool toTheLastDay = e.last == year(9999) / 12 / 31;
    // The day after 9999-12-31 would need a year of five digits, which an iCalendar date cannot
    // hold, so that event gives its length instead.
    EXPECT_EQ(e.hasEnd, !toTheLastDay);
    EXPECT_EQ(e.hasDuration, toTheLastDay);
    toMonthEnd = toMonthEnd || int(unsigned(e.last.day())) == c.length;
    found.insert({row, int(unsigned(e.first.day())), int(unsigned(e.last.day()))});
    uids.insert(e.uid);
    rowsWithEvents.insert(row);
  }
  EXPECT_EQ(found, expected);
  // This also catches an event written twice, which the set of runs would merge without a trace.
  EXPECT_EQ(uids.size(), events.size()) << "a UID given twice";
  // Guards the checks inside the loop, which would pass for a calendar with no events at all.
  EXPECT_FALSE(events.empty());
  EXPECT_EQ(int(rowsWithEvents.size()) < kRows, c.someRowEmpty);
  EXPECT_EQ(toMonthEnd, c.runToMonthEnd);
}

TEST_P(ExportedMonth, DayTableHoldsTheDrawnMarksAndTheCurves) {
  const MonthCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--days", "days.csv"});
  auto written = run(args);
  const auto drawn = marksInLog(written["ops"], c.length);

  // The physical curve's points of the log, by x.
  std::map<double, double> physical;
  std::istringstream drawing(written["ops"]);
  for (std::string line; std::getline(drawing, line);)
    if (line.find("\"op\":\"point\"") != std::string::npos && number(line, "color") == 5)
      physical[number(line, "x")] = number(line, "y");

  std::istringstream csv(written["days.csv"]);
  std::string line;
  ASSERT_TRUE(std::getline(csv, line, '\n'));
  std::string header = "日付,身体,感情,知性";
  for (int row = 0; row < kRows; ++row) header += "," + chart::rowTitle(row);
  // Lines are split at the LF, so the CR is still at the end and proves the CR LF ending.
  EXPECT_EQ(line, header + "\r");
  int day = 0;
  while (std::getline(csv, line, '\n')) {
    ++day;
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    // A date, three curve values and one cell for each row make 19. Splitting this way drops an
    // empty last cell, so an unmarked day must still write something there.
    ASSERT_EQ(cells.size(), 4u + kRows) << line;
    char date[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, day);
    EXPECT_EQ(cells[0], date);
    std::set<int> marked;
    for (int row = 0; row < kRows; ++row)
      if (cells[4 + std::size_t(row)] == "1") marked.insert(row);
    // A day without marks has no entry in the log's map and must have no "1" in its row.
    EXPECT_EQ(marked, drawn.count(day) ? drawn.at(day) : std::set<int>{}) << date;
    // The physical value against the point drawn nearest the day's start (x = 114 + 16 day):
    // within a step (0.06 day, under 2 % of the swing) and the rounding.
    const auto near = physical.lower_bound(114 + 16 * day - 0.5);
    // For day 1 the start is x = 130 and points from 129.5 up to 131 are accepted. A day with no
    // point in that window is not compared.
    if (near != physical.end() && near->first < 114 + 16 * day + 1) {
      // y 196 is the zero line and each pixel is 5 %: a point at y 186 stands for 50, one at y 176
      // for 100.
      EXPECT_NEAR(std::stod(cells[1]), (196 - near->second) * 5, 3) << date;
    }
  }
  // The loop checks only the lines that are there, so a table cut short shows up here.
  EXPECT_EQ(day, c.length);
}

// Runs both tests above for each of the eight months.
INSTANTIATE_TEST_SUITE_P(Months, ExportedMonth, ::testing::ValuesIn(kMonths));

// Takes the CSV as the reference and rebuilds each JSON line from its cells, so the two formats
// must agree to the character, numbers included.
TEST_F(Exports, DayTableAsJsonLinesNamesTheSameMarks) {
  const std::vector<std::string> busiest{"--birth", "1985-03-15", "--month",
                                         "2043-05", "--days",     "d.csv"};
  auto csvRun = run(busiest);
  auto args = busiest;
  // Replaces the file name, which has to stay the last argument in the list above.
  args.back() = "d.json";
  args.insert(args.end(), {"--days-format", "json"});
  auto jsonRun = run(args);
  std::istringstream csv(csvRun["d.csv"]), json(jsonRun["d.json"]);
  std::string csvLine, jsonLine;
  // Skips the header, which the JSON lines do not have; from here both streams move one day at a
  // time.
  std::getline(csv, csvLine);
  int days = 0;
  while (std::getline(json, jsonLine)) {
    ASSERT_TRUE(std::getline(csv, csvLine));
    ++days;
    std::vector<std::string> cells;
    std::istringstream cellsIn(csvLine.substr(0, csvLine.size() - 1));
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    std::string marks;
    for (int row = 0; row < kRows; ++row)
      if (cells[4 + std::size_t(row)] == "1")
        marks += (marks.empty() ? "\"" : ",\"") + chart::rowTitle(row) + "\"";
    EXPECT_EQ(jsonLine, "{\"date\":\"" + cells[0] + "\",\"physical\":" + cells[1] +
                            ",\"sensitivity\":" + cells[2] + ",\"intellectual\":" + cells[3] +
                            ",\"marks\":[" + marks + "]}");
  }
  // An empty JSON file would pass the loop without a single comparison.
  EXPECT_EQ(days, 31);
}

TEST_F(Exports, UidsStayForTheSamePersonAndDifferForAnother) {
  auto uidsOf = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--month", "2043-05", "--ics", "-"});
    std::vector<std::string> uids;
    // The events hold copies, so it does no harm that the map returned by run() is gone once they
    // are parsed.
    for (const Event& e : parseEvents(run(args)["-"])) uids.push_back(e.uid);
    return uids;
  };
  const auto first = uidsOf({"--birth", "1985-03-15", "--name", "山田", "--today", "2043-05-15"});
  // Another day's stamp, the same person: the same events.
  EXPECT_EQ(uidsOf({"--birth", "1985-03-15", "--name", "山田"}), first);
  const std::set<std::string> once(first.begin(), first.end());
  // Within one calendar each UID is given once; a set smaller than the list would mean a repeat.
  EXPECT_EQ(once.size(), first.size());
  // One thing changes at a time: another name, no name, and a birth date one day later. No UID of
  // the first person may turn up again.
  for (const auto& other : {std::vector<std::string>{"--birth", "1985-03-15", "--name", "山本"},
                            std::vector<std::string>{"--birth", "1985-03-15"},
                            std::vector<std::string>{"--birth", "1985-03-16", "--name", "山田"}}) {
    for (const std::string& uid : uidsOf(other)) EXPECT_FALSE(once.count(uid)) << uid;
  }
}

TEST_F(Exports, EveningAlarmOnlyWhenAsked) {
  const std::vector<std::string> args{"--birth", "1985-03-15", "--month", "2043-05",
                                      "--name",  "山田",       "--ics",   "-"};
  for (const Event& e : parseEvents(run(args)["-"])) EXPECT_EQ(e.trigger, "") << e.uid;
  auto withAlarm = args;
  withAlarm.push_back("--ics-alarm");
  const auto events = parseEvents(run(withAlarm)["-"]);
  // Without events the loop below would check nothing.
  ASSERT_FALSE(events.empty());
  for (const Event& e : events) {
    // Counted from the start of an all-day event, at midnight, six hours back is 18:00 on the
    // evening before: for 5 May, 4 May at 18:00.
    EXPECT_EQ(e.trigger, "-PT6H") << e.uid;
    EXPECT_EQ(e.action, "DISPLAY") << e.uid;
    EXPECT_EQ(e.alarmText, e.summary) << e.uid;  // whose day it is, too
  }
}

TEST_F(Exports, CalendarLinesEndInCrLfAndFoldAt75Octets) {
  // 28 characters of three bytes each make 84 octets, so the name alone is longer than a line may
  // be and forces folding.
  const std::string name = "寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末";
  auto written = run({"--birth", "1985-03-15", "--month", "2043-05", "--name", name, "--ics", "-"});
  const std::string& text = written["-"];
  std::size_t start = 0, lines = 0, folded = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF";
    // The first LF from the line's start must be the one that belongs to the CR LF just found; an
    // earlier one would have no CR.
    ASSERT_EQ(text.find('\n', start), end + 1) << "a bare LF";
    // The limit of 75 leaves out the CR LF itself, as end points at the CR.
    EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
    // A continuation line begins with a space, so this counts the folds.
    folded += text[start] == ' ';
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 10u);
  EXPECT_GT(folded, 0u);
  // Parsing joins the folded lines again, so an octet lost or added at a fold would show as a
  // changed name.
  for (const Event& e : parseEvents(text)) {
    EXPECT_EQ(e.summary.rfind(name + ": ", 0), 0u) << e.summary;
    EXPECT_EQ(e.description, e.summary);
  }
}

// Outside the years 1 to 9999 (the month steps go past 9999) no date can be written as it is.
TEST(CalendarYears, OnlyWholeYearsOfFourDigits) {
  // The display year is a float, so a fraction is possible and has to be refused along with the
  // years on either side of the range.
  for (const auto& [year, held] : std::vector<std::pair<float, bool>>{{1, true},
                                                                      {2024, true},
                                                                      {3001, true},
                                                                      {9999, true},
                                                                      {10000, false},
                                                                      {0, false},
                                                                      {2024.5f, false}}) {
    core::State s;
    s.displayYear = year, s.displayMonth = 1;
    EXPECT_EQ(exports::calendarHoldsMonth(s), held) << year;
    if (!held) {
      // For such a month the export itself must throw, not write a calendar with a wrong date.
      EXPECT_THROW(exports::monthCalendar(s, "", {}), platform::RuntimeError) << year;
    }
  }
}

// The date row's columns, as the chart shows them: the box on today's date of every day of a
// month lies in the column dayOfColumn gives that day, and its middle is that day's.
TEST_F(Exports, TodaysBoxLiesInItsDaysColumn) {
  for (int d = 1; d <= 31; ++d) {
    char today[40];
    std::snprintf(today, sizeof today, "2024-01-%02d", d);
    auto written = run({"--birth", "1985-03-15", "--month", "2024-01", "--today", today});
    std::istringstream drawing(written["ops"]);
    int boxes = 0;
    for (std::string line; std::getline(drawing, line);) {
      // The box on today's date starts at y 142, well above the mark rows from y 225 on, so no
      // mark's box is taken for it.
      if (line.find("\"op\":\"box\"") == std::string::npos || number(line, "y1") != 142) continue;
      ++boxes;
      const double x1 = number(line, "x1"), x2 = number(line, "x2");
      // Both edges and the middle are tried, since a box that reached over into a neighbouring
      // column could still have its middle in the right one.
      EXPECT_EQ(chart::dayOfColumn(float(x1)), d) << today;
      EXPECT_EQ(chart::dayOfColumn(float(x2)), d) << today;
      EXPECT_EQ(chart::dayOfColumn(float((x1 + x2) / 2)), d) << today;
    }
    // If no box had been found, the checks in the loop would not have run at all.
    EXPECT_EQ(boxes, 1) << today;
  }
}

}  // namespace
}  // namespace tavimo::testing
