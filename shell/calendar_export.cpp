/*
 * Turns the shown chart's month and those after it into one iCalendar file at a path the user
 * picks. The checks run in order: a chart must have been drawn, its month must fit a calendar
 * file, then a month count and a path are asked for. A cancelled question ends the export with
 * nothing written, since the disk is touched only in the last step.
 */
#include "shell/calendar_export.h"

#include "exports/calendar_file.h"
#include "platform/save/replace_file.h"
#include "shell/later_months.h"
#include "shell/shown_chart.h"

namespace tavimo::shell {

namespace {

void sayYearsOfACalendar(Program& p) {
  p.runtime.messageBox(p.mainForm, {"カレンダーに書き出す",
                                    "この月はカレンダーに書き出せません。書き出せるのは西暦1年か"
                                    "ら9999年までの月です。",
                                    platform::Buttons::Ok, platform::Icon::Information});
}

}  // namespace

void exportCalendar(Program& p) {
  if (!p.shownChart) {
    p.runtime.messageBox(p.mainForm,
                         {"カレンダーに書き出す", "先に「表示」でグラフを描いてください。",
                          platform::Buttons::Ok, platform::Icon::Information});
    return;
  }
  const ShownChart& shown = *p.shownChart;
  // The month steps go past the year 9999, which a calendar file cannot hold.
  if (!exports::calendarHoldsMonth(shown.state)) {
    sayYearsOfACalendar(p);
    return;
  }
  const std::optional<int> count = askMonthCount(p, "カレンダーに書き出す");
  if (!count) return;
  // Fewer states than asked for do not stop the export: with 12 asked and 2 returned, the message
  // appears and the save dialog still follows for those 2.
  std::vector<core::State> states;
  for (const MonthChart& month : monthsFromShown(p, *count, kLastCalendarYear))
    states.push_back(month.drawn);
  // The months past 9999-12 are left out, and the user is told why.
  if (int(states.size()) < *count) sayYearsOfACalendar(p);
  const platform::SaveRequest request{.caption = "カレンダーに書き出す",
                                      .filters = {"iCalendar (*.ics)"},
                                      .filter = 0,
                                      .fileName = shownChartFileStem(p) + ".ics"};
  const auto choice = p.runtime.askSavePath(p.mainForm, request);
  if (!choice) return;
  platform::replaceFile(p.files, choice->path, exports::monthsCalendar(states, shown.name, {}));
}

}  // namespace tavimo::shell
