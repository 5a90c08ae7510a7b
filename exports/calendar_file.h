#pragma once
// The displayed month's good and caution days as an iCalendar file (RFC 5545), written with
// libical: one all-day event for each run of consecutive marked days of each category row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/day_marks.h"
#include "core/state.h"

namespace tavimo::exports {

struct CalendarOptions {
  // A reminder (VALARM, DISPLAY) at 18:00 on the evening before each event.
  bool eveningAlarm = false;
  // DTSTAMP, in seconds since 1970-01-01 00:00 UTC; the current time when empty.
  std::optional<std::int64_t> stamp;
};

// Whether a calendar file can hold the month shown by `s`: iCalendar writes a year in four
// digits, so the months of the years 1 to 9999 (the month steps can go past 9999).
bool calendarHoldsMonth(const core::State& s);
// Why a calendar file cannot hold that month, in one line; empty when it can.
std::string calendarRefusal(const core::State& s);

// The month of the chart last drawn from `s` (its accepted birth date and displayed month,
// monthStartCount and monthLength) as a VCALENDAR, CRLF lines folded at 75 octets. `name` is the
// name box's text (UTF-8): when not empty it leads each SUMMARY ("山田: 運転 事故 注意日") and
// DESCRIPTION; it is part of the UIDs. Each event has CATEGORIES 好調日 (rows 0 to 7, the rest
// row among them) or 注意日, and the row's colour as COLOR (a CSS colour name). A run that
// reaches the month's last day ends there. Every date is written as text, so that each year from
// 1 to 9999 comes out as it is; a run to 9999-12-31, whose DTEND would be in the year 10000, has
// a DURATION instead. A month calendarHoldsMonth refuses is a platform::RuntimeError.
std::string monthCalendar(const core::State& s, std::string_view name,
                          const CalendarOptions& options);
// Several months in one VCALENDAR: each month's events as monthCalendar writes them, month after
// month (a run at a month's end is not joined to one at the next month's start, so each event
// keeps the UID of its month's own file). Any month calendarHoldsMonth refuses is refused.
std::string monthsCalendar(const std::vector<core::State>& months, std::string_view name,
                           const CalendarOptions& options);

// Consecutive marked days of one row.
struct MarkRun {
  int row = 0;
  int firstDay = 0, lastDay = 0;  // days of the month, both marked
  friend bool operator==(const MarkRun&, const MarkRun&) = default;
};

// Row by row, each row's runs in the order of the days.
std::vector<MarkRun> markRuns(const std::vector<chart::MonthDay>& days);

// The UID of an event: the same person (name and birth date), row and first day always give the
// same one, so that importing the same month again replaces its events instead of doubling them.
std::string eventUid(std::string_view name, int birthYear, int birthMonth, int birthDay, int row,
                     int year, int month, int firstDay);

}  // namespace tavimo::exports
