#include "shell/shown_chart.h"

#include <cmath>

#include "forms/forms.h"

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

}  // namespace tavimo::shell
