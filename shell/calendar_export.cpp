/*
 * Writes the month of the shown chart, not of the form's current entries, to a path the user
 * picks; both refusals come before the dialog, so no name is asked for in vain.
 */
#include "shell/calendar_export.h"

#include "exports/calendar_file.h"
#include "platform/save/replace_file.h"
#include "shell/shown_chart.h"

namespace tavimo::shell {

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
    p.runtime.messageBox(p.mainForm, {"カレンダーに書き出す",
                                      "この月はカレンダーに書き出せません。書き出せるのは西暦1年か"
                                      "ら9999年までの月です。",
                                      platform::Buttons::Ok, platform::Icon::Information});
    return;
  }
  const platform::SaveRequest request{.caption = "カレンダーに書き出す",
                                      .filters = {"iCalendar (*.ics)"},
                                      .filter = 0,
                                      .fileName = shownChartFileStem(p) + ".ics"};
  const auto choice = p.runtime.askSavePath(p.mainForm, request);
  // Leaving the dialog without a path ends the export quietly, before any file is touched.
  if (!choice) return;
  // The whole calendar text is built before replaceFile starts, so a failure in building it leaves
  // an existing file as it was.
  platform::replaceFile(p.files, choice->path, exports::monthCalendar(shown.state, shown.name, {}));
}

}  // namespace tavimo::shell
