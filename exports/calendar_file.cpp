#include "exports/calendar_file.h"

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "chart/frame.h"
#include "core/text_numbers.h"
#include "platform/colors.h"
#include "platform/errors.h"

namespace tavimo::exports {

namespace {

using Date = std::chrono::year_month_day;

// The project's version, as tavimo-chart --version prints it.
constexpr const char* kProductId = "-//Tavimo//Tavimo " TAVIMO_VERSION "//JA";
// 18:00 on the evening before an all-day event that starts at 00:00.
constexpr int kEveningBefore = -6 * 60 * 60;
// A DATE or DATE-TIME holds a year of four digits.
constexpr int kFirstYear = 1, kLastYear = 9999;
// Rows 0 to 7 are the good days (the rest row among them), 8 to 14 the caution days.
constexpr int kFirstCautionRow = 8;

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The CSS colour names of the graphics colours.
struct NamedColor {
  platform::Rgb rgb;
  const char* name;
};
constexpr std::array<NamedColor, 16> kCssColors{{
    {{0, 0, 0}, "black"},
    {{128, 128, 128}, "gray"},
    {{0, 0, 128}, "navy"},
    {{0, 0, 255}, "blue"},
    {{128, 0, 0}, "maroon"},
    {{255, 0, 0}, "red"},
    {{128, 0, 128}, "purple"},
    {{255, 0, 255}, "magenta"},
    {{0, 128, 0}, "green"},
    {{0, 255, 0}, "lime"},
    {{0, 128, 128}, "teal"},
    {{0, 255, 255}, "cyan"},
    {{128, 128, 0}, "olive"},
    {{255, 255, 0}, "yellow"},
    {{192, 192, 192}, "silver"},
    {{255, 255, 255}, "white"},
}};

std::string rowColorName(int row) {
  const platform::Rgb rgb =
      platform::graphicsColor(chart::kCategoryRows[std::size_t(row)].labelColor);
  for (const NamedColor& c : kCssColors)
    if (c.rgb == rgb) return c.name;
  return "";
}

std::string eventSummary(std::string_view name, int row) {
  const std::string title = chart::rowTitle(row);
  return name.empty() ? title : std::string(name) + ": " + title;
}

Date dateOf(int year, int month, int day) {
  return Date{std::chrono::year(year), std::chrono::month(unsigned(month)),
              std::chrono::day(unsigned(day))};
}

std::string dateDigits(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

std::string dateDigits(const Date& d) {
  return dateDigits(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())));
}

// A 64-bit FNV-1a digest: a name in a UID, whatever its characters, as 16 hex digits.
std::string nameDigest(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3u;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool writable(const Date& d) {
  return int(d.year()) >= kFirstYear && int(d.year()) <= kLastYear;
}

// The property with its value read from text: libical writes such a value as it stands, where
// its own dates come out as 00000000T000000 past the year 3000 and without VALUE=DATE in year 1.
icalproperty* propertyOf(icalproperty_kind kind, const std::string& value, const char* type) {
  icalproperty* p = icalproperty_new(kind);
  icalproperty_set_value_from_string(p, value.c_str(), type);
  return p;
}

icalproperty* dateProperty(icalproperty_kind kind, const Date& d) {
  return propertyOf(kind, dateDigits(d), "DATE");
}

// A UTC time as YYYYMMDDTHHMMSSZ, from seconds since 1970-01-01 00:00 UTC; a year past 9999
// or before 1 stops at that year's edge.
std::string stampText(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds first = sys_days(dateOf(kFirstYear, 1, 1));
  const sys_seconds last =
      sys_days(dateOf(kLastYear, 12, 31)) + hours(23) + minutes(59) + std::chrono::seconds(59);
  const sys_seconds t = std::clamp(sys_seconds(std::chrono::seconds(seconds)), first, last);
  const sys_days day = floor<days>(t);
  const hh_mm_ss time(t - day);
  char text[24];
  std::snprintf(text, sizeof text, "%sT%02d%02d%02dZ", dateDigits(Date(day)).c_str(),
                int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return text;
}

icalcomponent* eveningAlarm(const std::string& text) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_from_int(kEveningBefore);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
  return alarm;
}

// DTEND, the day after the run's last; past 9999-12-31 a DURATION of the run's days instead.
icalproperty* runEnd(const Date& first, const Date& last) {
  using std::chrono::sys_days;
  const Date end{sys_days(last) + std::chrono::days(1)};
  if (writable(end)) return dateProperty(ICAL_DTEND_PROPERTY, end);
  icaldurationtype length = icaldurationtype_null_duration();
  length.days = unsigned((sys_days(last) - sys_days(first)).count() + 1);
  return icalproperty_new_duration(length);
}

}  // namespace

std::vector<MarkRun> markRuns(const std::vector<chart::MonthDay>& days) {
  std::vector<MarkRun> runs;
  for (int row = 0; row < chart::kRowCount; ++row) {
    for (std::size_t i = 0; i < days.size(); ++i) {
      if (!days[i].marks.test(std::size_t(row))) continue;
      MarkRun run{row, days[i].day, days[i].day};
      while (i + 1 < days.size() && days[i + 1].marks.test(std::size_t(row)))
        run.lastDay = days[++i].day;
      runs.push_back(run);
    }
  }
  return runs;
}

std::string eventUid(std::string_view name, int birthYear, int birthMonth, int birthDay, int row,
                     int year, int month, int firstDay) {
  char rowText[8];
  std::snprintf(rowText, sizeof rowText, "%02d", row);
  return "tavimo-" + dateDigits(birthYear, birthMonth, birthDay) + "-" + nameDigest(name) + "-r" +
         rowText + "-" + dateDigits(year, month, firstDay) + "@tavimo";
}

bool calendarHoldsMonth(const core::State& s) {
  const float year = s.displayYear;
  return year == std::floor(year) && year >= float(kFirstYear) && year <= float(kLastYear);
}

std::string calendarRefusal(const core::State& s) {
  if (calendarHoldsMonth(s)) return "";
  return "a calendar file holds the years 1 to 9999, not the year " +
         core::numberTextTrimmed(s.displayYear);
}

namespace {

// The events of the month of `s`, each run of a row one event, added to `calendar`.
void addMonthEvents(icalcomponent* calendar, const core::State& s, std::string_view name,
                    const CalendarOptions& options, const std::string& stamp) {
  const int year = int(s.displayYear), month = int(s.displayMonth);
  const int birthYear = int(s.birthYear), birthMonth = int(s.birthMonth),
            birthDay = int(s.birthDay);
  for (const MarkRun& run : markRuns(chart::monthDays(s))) {
    const std::string summary = eventSummary(name, run.row);
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const std::string uid =
        eventUid(name, birthYear, birthMonth, birthDay, run.row, year, month, run.firstDay);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, propertyOf(ICAL_DTSTAMP_PROPERTY, stamp, "DATE-TIME"));
    const Date first = dateOf(year, month, run.firstDay), last = dateOf(year, month, run.lastDay);
    icalcomponent_add_property(event, dateProperty(ICAL_DTSTART_PROPERTY, first));
    icalcomponent_add_property(event, runEnd(first, last));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    if (!name.empty())
      icalcomponent_add_property(event, icalproperty_new_description(summary.c_str()));
    icalcomponent_add_property(
        event, icalproperty_new_categories(run.row < kFirstCautionRow ? "好調日" : "注意日"));
    if (const std::string color = rowColorName(run.row); !color.empty())
      icalcomponent_add_property(event, icalproperty_new_color(color.c_str()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (options.eveningAlarm) icalcomponent_add_component(event, eveningAlarm(summary));
    icalcomponent_add_component(calendar, event);
  }
}

}  // namespace

std::string monthCalendar(const core::State& s, std::string_view name,
                          const CalendarOptions& options) {
  return monthsCalendar({s}, name, options);
}

std::string monthsCalendar(const std::vector<core::State>& months, std::string_view name,
                           const CalendarOptions& options) {
  for (const core::State& s : months)
    if (std::string refused = calendarRefusal(s); !refused.empty())
      throw platform::RuntimeError(refused);
  const std::int64_t stampSeconds = options.stamp
                                        ? *options.stamp
                                        : std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count();
  const std::string stamp = stampText(stampSeconds);

  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  for (const core::State& s : months) addMonthEvents(calendar.get(), s, name, options, stamp);

  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string result = text ? text : "";
  icalmemory_free_buffer(text);
  return result;
}

}  // namespace tavimo::exports
