#include "chart/chart.h"

#include "calendar/month_tables.h"
#include "chart/curves.h"
#include "chart/day_rows.h"
#include "chart/days_lived.h"
#include "chart/frame.h"
#include "chart/greeting.h"

namespace tavimo::chart {

void drawChart(core::State& s, const core::ChartInputs& boxes, platform::Surface& surface,
               platform::System& system, const PartnerOverlay* partner) {
  calendar::computeBirthSerialDay(s);
  calendar::computeMonthSerialDays(s);
  drawChartFrame(surface);
  calendar::computeMonthLength(s);
  s.monthStartCount = monthStartCount(s);
  drawRhythmCurves(s, surface);
  if (partner) drawPartnerCurves(s, *partner, surface);
  drawRowHeaders(surface);
  drawDayRows(s, boxes, surface, system);
  drawBirthdayGreeting(boxes, surface, system);
  drawDaysLived(s, surface, system);
  calendar::releaseMonthTables(s);
}

}  // namespace tavimo::chart
