#include "chart/chart.h"

#include "calendar/month_tables.h"
#include "chart/curves.h"
#include "chart/day_rows.h"
#include "chart/days_lived.h"
#include "chart/frame.h"
#include "chart/greeting.h"

namespace tavimo::chart {

void drawChart(core::State& s, platform::Form& mainForm, platform::System& system) {
  platform::Surface& surface = mainForm.surface();
  calendar::computeBirthSerialDay(s);
  calendar::computeMonthSerialDays(s);
  drawChartFrame(surface);
  calendar::computeMonthLength(s);
  s.monthStartCount = monthStartCount(s);
  drawRhythmCurves(s, surface);
  drawRowHeaders(surface);
  drawDayRows(s, mainForm, system);
  drawBirthdayGreeting(mainForm, system);
  drawDaysLived(s, surface, system);
  calendar::releaseMonthTables(s);
}

}  // namespace tavimo::chart
