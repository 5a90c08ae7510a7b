#include "chart/partner_curves.h"

#include <cstdio>

#include "chart/curves.h"

namespace tavimo::chart {

namespace {

// The legend line sits in the free band under the fifteen rows.
constexpr double kLegendY = 480;
constexpr std::array<const char*, 3> kLetters{"P", "S", "I"};

// "相手 山田 (1992/01/01 生)"; without a name "相手 (1992/01/01 生)".
std::string legendText(const PartnerOverlay& partner) {
  char date[32];
  std::snprintf(date, sizeof date, "(%04d/%02d/%02d 生)", partner.birth.year, partner.birth.month,
                partner.birth.day);
  return "相手 " + (partner.name.empty() ? std::string() : partner.name + " ") + date;
}

}  // namespace

float partnerMonthStartCount(const core::State& s, const BirthDate& partner) {
  return float((double(s.displayWholeYearDays) + double(s.displayMonthDays) + 1) -
               double(serialDayOf(partner)));
}

void drawPartnerCurves(const core::State& s, const PartnerOverlay& partner,
                       platform::Surface& surface) {
  bool drawn = false;  // the first step is drawn, then every other one
  forEachStep(partnerMonthStartCount(s, partner.birth), s.monthLength,
              [&](float, const CurveStep& step) {
                drawn = !drawn;
                if (!drawn) return;
                for (std::size_t k = 0; k < step.y.size(); ++k)
                  surface.point(step.x, step.y[k], kPartnerCurveColors[k]);
              });

  // A sample of each curve as it is drawn: the letter, then six points two pixels apart.
  for (std::size_t k = 0; k < kLetters.size(); ++k) {
    const double x = 17 + 40 * double(k);
    surface.text(x, kLegendY, kLetters[k], kPartnerCurveColors[k]);
    for (int i = 0; i < 6; ++i) surface.point(x + 12 + 2 * i, kLegendY + 8, kPartnerCurveColors[k]);
  }
  surface.text(137, kLegendY, legendText(partner), 0);
}

}  // namespace tavimo::chart
