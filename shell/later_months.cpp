#include "shell/later_months.h"

#include "chart/chart.h"
#include "core/eras.h"
#include "core/text_numbers.h"
#include "forms/forms.h"
#include "shell/partner_flow.h"
#include "shell/unseen_surface.h"

namespace tavimo::shell {

namespace {

// The partner's curves when the shown chart is of the person they were chosen over.
const chart::PartnerOverlay* shownPartner(const Program& p) {
  if (!p.partner || !p.shownChart || p.partner->person != personOf(p.shownChart->state))
    return nullptr;
  return &p.partner->overlay;
}

// The month after the one `drawn` was left by, before it is drawn: the state of a pass of the
// main loop after 翌月 (the weekday counter and the month-day sums as the loop sets them), the
// boxes as 翌月 fills them.
MonthChart nextMonth(const core::State& drawn, const std::string& name) {
  MonthChart next{drawn, {}, {}};
  core::State& s = next.drawnFrom;
  s.displayMonth = s.displayMonth == 12 ? 1 : s.displayMonth + 1;
  if (s.displayMonth == 1) s.displayYear += 1;
  s.displayEra = core::kWesternDisplay;
  s.weekdayCounter = 0;
  s.birthMonthDays = 0;
  s.displayMonthDays = 0;
  next.boxes = {core::numberTextTrimmed(s.birthYear),    core::numberTextTrimmed(s.birthMonth),
                core::numberTextTrimmed(s.birthDay),     core::numberTextTrimmed(s.displayYear),
                core::numberTextTrimmed(s.displayMonth), name};
  return next;
}

}  // namespace

std::vector<MonthChart> monthsFromShown(Program& p, int count, int lastYear) {
  const ShownChart& shown = *p.shownChart;
  std::vector<MonthChart> months{{shown.state, {}, shown.state}};
  while (int(months.size()) < count) {
    MonthChart next = nextMonth(months.back().drawn, shown.name);
    if (next.drawnFrom.displayYear > float(lastYear)) break;
    next.drawn = next.drawnFrom;
    UnseenSurface unseen;
    chart::drawChart(next.drawn, next.boxes, unseen, p.system, shownPartner(p));
    months.push_back(std::move(next));
  }
  return months;
}

void drawMonthChart(Program& p, const MonthChart& month, platform::Surface& surface) {
  core::State s = month.drawnFrom;
  chart::drawChart(s, month.boxes, surface, p.system, shownPartner(p));
}

std::optional<int> askMonthCount(Program& p, const std::string& caption) {
  const core::State& s = p.shownChart->state;
  return p.runtime.askMonthCount(p.mainForm, forms::monthCountDialog(),
                                 {.caption = caption,
                                  .intro = core::wholeNumberText(s.displayYear) + "年" +
                                           core::wholeNumberText(s.displayMonth) + "月から"});
}

}  // namespace tavimo::shell
