/*
 * Looks up the shown chart at every call, so one installation serves later charts too.
 */
#include "shell/chart_tip.h"

#include "exports/day_tip.h"

namespace tavimo::shell {

std::string chartTipAt(const Program& p, int x, int y) {
  if (!p.shownChart) return "";
  const core::State& s = p.shownChart->state;
  const int day = exports::dayAtPoint(s, x, y);
  // Day 0 means no date column there.
  return day ? exports::dayTipText(s, day) : "";
}

void installChartTip(Program& p) {
  p.main().setSurfaceTip([&p](int x, int y) { return chartTipAt(p, x, y); });
}

}  // namespace tavimo::shell
