#include "chart/partner_curves.h"

#include <cmath>
#include <cstdio>

#include "chart/curves.h"

namespace tavimo::chart {

namespace {

// The legend line sits in the free band under the fifteen rows.
constexpr double kLegendY = 480;
constexpr std::array<const char*, 3> kLetters{"P", "S", "I"};
// Each rhythm's sample and percent, then the overall percent, then who the partner is.
constexpr double kSampleX = 17, kSamplePitch = 72, kPercentOffset = 26;
constexpr double kOverallX = 233;

// "相手 山田 (1992/01/01 生)"; without a name "相手 (1992/01/01 生)".
std::string legendText(const PartnerOverlay& partner) {
  char date[32];
  std::snprintf(date, sizeof date, "(%04d/%02d/%02d 生)", partner.birth.year, partner.birth.month,
                partner.birth.day);
  return "相手 " + (partner.name.empty() ? std::string() : partner.name + " ") + date;
}

std::string percentText(int percent) {
  return std::to_string(percent) + "%";
}

// A bead of the partner's curves: 2 x 2 pixels, against the person's lines of one pixel.
void bead(platform::Surface& surface, double x, double y, int color) {
  surface.box(x, y, x + 1, y + 1, color, true);
}

}  // namespace

float partnerMonthStartCount(const core::State& s, const BirthDate& partner) {
  return float((double(s.displayWholeYearDays) + double(s.displayMonthDays) + 1) -
               double(serialDayOf(partner)));
}

void drawPartnerCurves(const core::State& s, const PartnerOverlay& partner,
                       platform::Surface& surface) {
  int step = 0;  // beads on the steps 0, 4, 8...: about four pixels apart
  forEachStep(partnerMonthStartCount(s, partner.birth), s.monthLength,
              [&](float, const CurveStep& at) {
                if (step++ % kPartnerStepsPerBead != 0) return;
                for (std::size_t k = 0; k < at.y.size(); ++k)
                  bead(surface, at.x, at.y[k], kPartnerCurveColors[k]);
              });

  // Each rhythm: its letter, three beads as the curve has them, and how far the two run in step.
  const Compatibility c = compatibilityOf(personOfState(s), partner.birth);
  for (std::size_t k = 0; k < kLetters.size(); ++k) {
    const double x = kSampleX + kSamplePitch * double(k);
    surface.text(x, kLegendY, kLetters[k], kPartnerCurveColors[k]);
    for (int i = 0; i < 3; ++i) bead(surface, x + 12 + 4 * i, kLegendY + 7, kPartnerCurveColors[k]);
    surface.text(x + kPercentOffset, kLegendY, percentText(c.percent[k]), 0);
  }
  surface.text(kOverallX, kLegendY, "総合 " + percentText(c.overall), 0);
  surface.text(kLegendTextX, kLegendY, legendText(partner), 0);
}

BirthDate personOfState(const core::State& s) {
  return {int(std::lround(s.birthYear)), int(std::lround(s.birthMonth)),
          int(std::lround(s.birthDay))};
}

}  // namespace tavimo::chart
