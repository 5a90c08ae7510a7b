#include "chart/chart.h"

#include "calendar/month_tables.h"
#include "chart/curves.h"
#include "chart/day_rows.h"
#include "chart/days_lived.h"
#include "chart/frame.h"
#include "chart/greeting.h"

namespace tavimo::chart {

DrawnChart drawChart(core::State& s, const core::ChartInputs& boxes, platform::Surface& surface,
                     platform::System& system, const PartnerOverlay* partner) {
  DrawnChart drawn;
  calendar::computeBirthSerialDay(s);
  calendar::computeMonthSerialDays(s);
  drawChartFrame(surface);
  calendar::computeMonthLength(s);
  s.monthStartCount = monthStartCount(s);
  drawRhythmCurves(s, surface);
  if (partner) drawPartnerCurves(s, *partner, surface);
  drawRowHeaders(surface);
  drawn.today = drawDayRows(s, boxes, surface, system);
  drawn.greeting = drawBirthdayGreeting(boxes, surface, system);
  drawn.daysLived = drawDaysLived(s, surface, system);
  calendar::releaseMonthTables(s);
  return drawn;
}

}  // namespace tavimo::chart
