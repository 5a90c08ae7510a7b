/*
 * Keeps a copy of what the last chart was drawn from and keeps the form's spoken description in
 * step with it. Remembering and forgetting each update both, so a file name made later fits the
 * chart on the screen even if the boxes have changed.
 */
#include "shell/shown_chart.h"

#include <cmath>

#include "chart/chart_description.h"
#include "core/text_numbers.h"
#include "forms/forms.h"

namespace tavimo::shell {

namespace {

std::string twoDigits(float n) {
  // The number is rounded before the test, so month 3 gives "03" and month 12 stays "12".
  return (std::lround(n) < 10 ? "0" : "") + core::wholeNumberText(n);
}

}  // namespace

void rememberShownChart(Program& p, const chart::DrawnChart& drawn) {
  p.shownChart = ShownChart{p.state, p.main().text(forms::box::kName)};
  const chart::ChartDescription told = chart::describeChart(p.state, drawn);
  p.main().describePicture(told.name, told.description, told.top);
}

void forgetShownChart(Program& p) {
  p.shownChart.reset();
  // The partner goes too; otherwise its curves would return with the next chart of the same birth
  // date.
  p.partner.reset();
  describeNoChart(p);
}

void describeNoChart(Program& p) {
  const chart::ChartDescription told = chart::describeNoChart();
  p.main().describePicture(told.name, told.description, told.top);
}

std::string shownChartFileStem(const Program& p) {
  if (!p.shownChart) return "tavimo";
  const ShownChart& shown = *p.shownChart;
  return (shown.name.empty() ? "tavimo" : shown.name) + "-" +
         core::wholeNumberText(shown.state.displayYear) + "-" + twoDigits(shown.state.displayMonth);
}

}  // namespace tavimo::shell
