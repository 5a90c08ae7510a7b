#include "chart/curves.h"

#include <cmath>

#include "chart/marks.h"

namespace tavimo::chart {

namespace {

constexpr float kAngleFactor = 6.28f;  // stands for 2 pi
constexpr float kOffsetStep = 0.06f;
constexpr float kEndMargin = 0.1f;
constexpr float kCycle = 21252;

}  // namespace

float monthStartCount(const core::State& s) {
  return float((double(s.displayWholeYearDays) + double(s.displayMonthDays) + 1) -
               double(s.birthSerialDay));
}

Phases phasesOf(float count) {
  float n = count;
  while (n > kCycle) n = float(double(n) - double(kCycle));
  // A whole number before the remainder: halves away from zero; fmod keeps the sign of n.
  const double whole = std::round(double(n));
  Phases phases{};
  for (std::size_t k = 0; k < phases.size(); ++k)
    phases[k] = float(std::fmod(whole, double(kPeriods[k])));
  return phases;
}

float nextDayOffset(float t) {
  return float(double(t) + double(kOffsetStep));
}

float offsetLimit(float monthLength) {
  return float(double(monthLength) - double(kEndMargin));
}

CurveStep curveStep(float t, const Phases& phases) {
  CurveStep step;
  step.x = float(((double(t) * 4) + 31) * 4 + 6);
  for (std::size_t k = 0; k < phases.size(); ++k) {
    const double theta =
        ((double(t) + double(phases[k])) / double(kPeriods[k])) * double(kAngleFactor);
    const float deflected = float(88 - 20 * std::sin(theta));
    step.y[k] = float(double(deflected) + 108);
    const float shifted = float((double(step.y[k]) + 95) - 108);
    step.level[k] = std::floor(shifted);
  }
  return step;
}

void drawRhythmCurves(const core::State& s, platform::Surface& surface) {
  surface.line(126, 196, 624, 196);  // zero line
  surface.line(124, 172, 124, 220);  // rhythm axis

  // Runs 1..6 over the whole month: sensitivity is left out at 5 and 6, intellectual at 6.
  float counter = 0;
  forEachStep(s, [&](float, const CurveStep& step) {
    counter = counter + 1;
    surface.point(step.x, step.y[0], kCurveColors[0]);
    if (counter < 5) surface.point(step.x, step.y[1], kCurveColors[1]);
    if (counter < 6) surface.point(step.x, step.y[2], kCurveColors[2]);
    if (counter == 6) counter = 0;
    drawMarks(surface, step.x, step.level[0], step.level[1], step.level[2]);
  });
}

}  // namespace tavimo::chart
