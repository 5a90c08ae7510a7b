#include "shell/shown_chart.h"

#include <cmath>
#include <cstdlib>

#include "chart/chart_description.h"
#include "core/text_numbers.h"
#include "forms/forms.h"
#include "shell/day_list.h"
#include "shell/picture_handlers.h"

namespace tavimo::shell {

namespace {

std::string twoDigits(float n) {
  // The number is rounded before the test, so month 3 gives "03" and month 12 stays "12".
  return (std::lround(n) < 10 ? "0" : "") + core::wholeNumberText(n);
}

// The system date as the chart reads it: characters 1-4, 6-7 and 9-10 of "2024/03/10".
exports::CalendarDay dateOf(const std::string& text) {
  const auto number = [&](std::size_t at, std::size_t length) {
    return text.size() >= at + length ? std::atoi(text.substr(at, length).c_str()) : 0;
  };
  return {number(0, 4), number(5, 2), number(8, 2)};
}

}  // namespace

void rememberShownChart(Program& p, const chart::DrawnChart& drawn) {
  p.shownChart = ShownChart{p.state, p.main().text(forms::box::kName),
                            dateOf(p.system.localDateText()), drawn.today};
  const chart::ChartDescription told = chart::describeChart(p.state, drawn);
  p.main().describePicture(told.name, told.description, told.top);
  // A picture copied or saved says whose chart and which month, in the printed page's words.
  p.main().setPictureCaption(printHeaderOf(p.shownChart->name, p.state));
  // The button or box that asked for it keeps the focus: the chart is said, not only named.
  p.main().announce(told.spoken);
  refreshDayList(p);
}

void forgetShownChart(Program& p) {
  p.shownChart.reset();
  p.partner.reset();
  p.main().setPictureCaption("");
  describeNoChart(p);
  p.main().announce(chart::describeNoChart().spoken);
  refreshDayList(p);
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
