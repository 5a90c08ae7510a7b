#pragma once
// 日ごとの一覧: the shown month day by day in a window of its own, which follows the chart.

#include "platform/day_list.h"
#include "shell/program.h"

namespace tavimo::shell {

// What the day list shows of the chart on the screen: its heading (the print's header line), the
// coming days in words and a row a day; without a chart, that there is none.
platform::DayListContent dayListContent(const Program& p);
// Opens the day list on the shown chart, or raises it.
void openDayList(Program& p);
// Makes an open day list show the chart now on the screen (after every chart and every emptying).
void refreshDayList(Program& p);
// The day list's 保存: the shown month's day table, as --days writes it, where the user says. With
// no chart on the screen it says so and asks nothing.
void saveDayList(Program& p);

void registerDayListHandlers(Program& p);

}  // namespace tavimo::shell
