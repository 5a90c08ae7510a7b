#include "shell/shown_chart.h"

#include <cmath>

#include "core/text_numbers.h"
#include "forms/forms.h"

namespace tavimo::shell {

namespace {

std::string twoDigits(float n) {
  return (std::lround(n) < 10 ? "0" : "") + core::wholeNumberText(n);
}

}  // namespace

void rememberShownChart(Program& p) {
  p.shownChart = ShownChart{p.state, p.main().text(forms::box::kName)};
}

void forgetShownChart(Program& p) {
  p.shownChart.reset();
  p.partner.reset();
}

std::string shownChartFileStem(const Program& p) {
  if (!p.shownChart) return "tavimo";
  const ShownChart& shown = *p.shownChart;
  return (shown.name.empty() ? "tavimo" : shown.name) + "-" +
         core::wholeNumberText(shown.state.displayYear) + "-" + twoDigits(shown.state.displayMonth);
}

}  // namespace tavimo::shell
