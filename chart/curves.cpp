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

namespace {

// The parts of a step, shared by curveStep and monthSteps so that both work it out alike.
float stepX(float t) {
  return float(((double(t) * 4) + 31) * 4 + 6);
}

double angleOf(float t, float phase, std::size_t k) {
  return ((double(t) + double(phase)) / double(kPeriods[k])) * double(kAngleFactor);
}

void setCurve(CurveStep& step, std::size_t k, double sine) {
  const float deflected = float(88 - 20 * sine);
  step.y[k] = float(double(deflected) + 108);
  const float shifted = float((double(step.y[k]) + 95) - 108);
  step.level[k] = std::floor(shifted);
}

}  // namespace

CurveStep curveStep(float t, const Phases& phases) {
  CurveStep step;
  step.x = stepX(t);
  for (std::size_t k = 0; k < phases.size(); ++k)
    setCurve(step, k, std::sin(angleOf(t, phases[k], k)));
  return step;
}

std::vector<TimedStep> monthSteps(float monthStartCount, float monthLength) {
  const Phases phases = phasesOf(monthStartCount);
  const float limit = offsetLimit(monthLength);
  // The steps counted first, so that they are made in place and not moved as the vector grows.
  std::size_t count = 0;
  for (float t = 0; t <= limit; t = nextDayOffset(t)) ++count;
  std::vector<TimedStep> steps(count);
  float t = 0;
  for (TimedStep& step : steps) {
    step.t = t;
    t = nextDayOffset(t);
  }
  // The sines of the whole month first, then what each step makes of them: the calls into the
  // C library come one after another, and the loop of the rest has no call in it (a fifth of
  // the curve loop's time).
  constexpr std::size_t kCurves = phases.size();
  std::vector<double> sines(steps.size() * kCurves);
  for (std::size_t n = 0; n < steps.size(); ++n)
    for (std::size_t k = 0; k < kCurves; ++k)
      sines[n * kCurves + k] = std::sin(angleOf(steps[n].t, phases[k], k));
  for (std::size_t n = 0; n < steps.size(); ++n) {
    CurveStep& step = steps[n].step;
    step.x = stepX(steps[n].t);
    for (std::size_t k = 0; k < kCurves; ++k) setCurve(step, k, sines[n * kCurves + k]);
  }
  return steps;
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
