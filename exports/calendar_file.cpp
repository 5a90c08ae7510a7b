#include "exports/calendar_file.h"

#include <libical/ical.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace tavimo::exports {

namespace {

constexpr const char* kProductId = "-//Tavimo//Tavimo 3.2//JA";
// 18:00 on the evening before an all-day event that starts at 00:00.
constexpr int kEveningBefore = -6 * 60 * 60;

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateOf(int year, int month, int day) {
  icaltimetype t = icaltime_null_date();
  t.year = year;
  t.month = month;
  t.day = day;
  return t;
}

std::string dateDigits(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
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

icalcomponent* eveningAlarm(const std::string& title) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_from_int(kEveningBefore);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(title.c_str()));
  return alarm;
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

std::string monthCalendar(const core::State& s, std::string_view name,
                          const CalendarOptions& options) {
  const int year = int(s.displayYear), month = int(s.displayMonth);
  const int birthYear = int(s.birthYear), birthMonth = int(s.birthMonth),
            birthDay = int(s.birthDay);
  const std::int64_t stampSeconds = options.stamp
                                        ? *options.stamp
                                        : std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count();
  const icaltimetype stamp = icaltime_from_timet_with_zone(static_cast<time_t>(stampSeconds), 0,
                                                           icaltimezone_get_utc_timezone());
  const std::string who(name);

  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

  for (const MarkRun& run : markRuns(chart::monthDays(s))) {
    const std::string title = chart::rowTitle(run.row);
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const std::string uid =
        eventUid(name, birthYear, birthMonth, birthDay, run.row, year, month, run.firstDay);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(year, month, run.firstDay)));
    // DTEND of an all-day event is the day after its last.
    icaltimetype end = dateOf(year, month, run.lastDay);
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_add_property(event, icalproperty_new_dtend(end));
    icalcomponent_add_property(event, icalproperty_new_summary(title.c_str()));
    if (!who.empty())
      icalcomponent_add_property(event, icalproperty_new_description((who + ": " + title).c_str()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (options.eveningAlarm) icalcomponent_add_component(event, eveningAlarm(title));
    icalcomponent_add_component(calendar.get(), event);
  }

  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string result = text ? text : "";
  icalmemory_free_buffer(text);
  return result;
}

}  // namespace tavimo::exports
