#include "shell/calendar_export.h"

#include <cmath>
#include <string>

#include "exports/calendar_file.h"
#include "forms/forms.h"
#include "platform/replace_file.h"

namespace tavimo::shell {

namespace {

std::string twoDigits(float n) {
  const int v = static_cast<int>(std::lround(n));
  return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

void rememberShownChart(Program& p) {
  p.shownChart = ShownChart{p.state, p.main().text(forms::box::kName)};
}

void forgetShownChart(Program& p) {
  p.shownChart.reset();
}

std::string shownChartFileStem(const Program& p) {
  if (!p.shownChart) return "tavimo";
  const ShownChart& shown = *p.shownChart;
  return (shown.name.empty() ? "tavimo" : shown.name) + "-" +
         std::to_string(static_cast<int>(std::lround(shown.state.displayYear))) + "-" +
         twoDigits(shown.state.displayMonth);
}

void exportCalendar(Program& p) {
  if (!p.shownChart) {
    p.runtime.messageBox(p.mainForm,
                         {"カレンダーに書き出す", "先に「表示」でグラフを描いてください。",
                          platform::Buttons::Ok, platform::Icon::Information});
    return;
  }
  const ShownChart& shown = *p.shownChart;
  const platform::SaveRequest request{.caption = "カレンダーに書き出す",
                                      .filters = {"iCalendar (*.ics)"},
                                      .filter = 0,
                                      .fileName = shownChartFileStem(p) + ".ics"};
  const auto choice = p.runtime.askSavePath(p.mainForm, request);
  if (!choice) return;
  platform::replaceFile(p.files, choice->path, exports::monthCalendar(shown.state, shown.name, {}));
}

}  // namespace tavimo::shell
