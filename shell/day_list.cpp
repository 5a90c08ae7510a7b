#include "shell/day_list.h"

#include "exports/day_list.h"
#include "exports/day_table.h"
#include "forms/forms.h"
#include "platform/save/replace_file.h"
#include "shell/picture_handlers.h"
#include "shell/shown_chart.h"

namespace tavimo::shell {

platform::DayListContent dayListContent(const Program& p) {
  platform::DayListContent content;
  content.heading = printHeader(p);
  content.document = shownChartFileStem(p);
  if (!p.shownChart) {
    content.summary = "グラフがありません。先に「表示」でグラフを描いてください。";
    return content;
  }
  const ShownChart& shown = *p.shownChart;
  content.summary = exports::comingDaysText(shown.state, shown.drawnOn);
  content.rows = exports::dayListRows(shown.state, shown.today);
  return content;
}

void openDayList(Program& p) {
  p.runtime.showDayList(forms::dayList(), dayListContent(p));
}

void refreshDayList(Program& p) {
  p.runtime.refreshDayList(dayListContent(p));
}

void saveDayList(Program& p) {
  if (!p.shownChart) {
    p.runtime.messageBox(p.mainForm, {"日ごとの一覧", "先に「表示」でグラフを描いてください。",
                                      platform::Buttons::Ok, platform::Icon::Information});
    return;
  }
  const platform::SaveRequest request{.caption = "日ごとの一覧を保存",
                                      .filters = {"CSV (*.csv)"},
                                      .filter = 0,
                                      .fileName = shownChartFileStem(p) + ".csv"};
  const auto choice = p.runtime.askSavePath(p.mainForm, request);
  if (!choice) return;
  platform::replaceFile(p.files, choice->path, exports::dayTableCsv(p.shownChart->state));
}

void registerDayListHandlers(Program& p) {
  p.handlers.add(forms::onMenuItem(forms::main::kDayListItem),
                 [&p](platform::Form&) { openDayList(p); });
  p.handlers.add(forms::onDayListSave(), [&p](platform::Form&) { saveDayList(p); });
}

}  // namespace tavimo::shell
