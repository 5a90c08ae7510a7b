#pragma once
// The day list's rows and its line in words on the coming days, from the same day table as the
// tip, the calendar export and the day table file (chart::monthDays), in the tip's words.

#include <string>
#include <vector>

#include "core/state.h"
#include "platform/day_list.h"

namespace tavimo::exports {

struct CalendarDay {
  int year = 0, month = 0, day = 0;
};

// One row a day of the month of the chart last drawn from `s`, in the layout's column order:
// "3月15日" ("3月15日(今日)" on `today`, 0 for none), "金", "+78%", "−12%", "+40%", the marked
// good rows (the rest row among them) and the marked caution rows, each joined by "、". The copy
// line has the date as 2024-03-15 and the percents as "-12%", tab-separated.
std::vector<platform::DayListRow> dayListRows(const core::State& s, int today);

// Two lines: the caution days of the month still to come and the next good days, each as runs of
// days of one row ("3月18日〜19日 運転 事故 注意日"). They are counted from `today` in its own
// month, from the 1st in a later month; a month before today's has none to come, and says so.
std::string comingDaysText(const core::State& s, const CalendarDay& today);

}  // namespace tavimo::exports
