#pragma once
// The three rhythm curves of the displayed month over their zero line, walked in steps of 0.06
// day; every step plots one point of each curve and draws the category marks of that step.
// Every stored value is single precision; each expression is worked out in double first.

#include <array>
#include <vector>

#include "core/state.h"
#include "platform/surface.h"

namespace tavimo::chart {

// Physical, sensitivity, intellectual.
inline constexpr std::array<float, 3> kPeriods{23, 28, 33};
inline constexpr std::array<int, 3> kCurveColors{5, 9, 3};

using Phases = std::array<float, 3>;

// Days from the birth date to the first day of the displayed month (0 or less in the birth
// month), from the serial days of the month tables.
float monthStartCount(const core::State& s);

// The count less whole multiples of 21252 (23 x 28 x 33) while it is greater than 21252, then
// its remainder by each period, with the sign of the count.
Phases phasesOf(float count);

// The day offset of the step after the one at t.
float nextDayOffset(float t);

// The loop runs while the day offset is not above this: the month length less 0.1 day.
float offsetLimit(float monthLength);

struct CurveStep {
  float x = 0;                   // step position, 16 pixels per day from x = 130
  std::array<float, 3> y{};      // curve y, 196 on the zero line
  std::array<float, 3> level{};  // mark level, 183 on the zero line
};

CurveStep curveStep(float t, const Phases& phases);

struct TimedStep {
  float t;
  CurveStep step;
};
// The steps forEachStep visits, in order: each is curveStep(t, phasesOf(monthStartCount)).
std::vector<TimedStep> monthSteps(float monthStartCount, float monthLength);

// Calls visit(t, step) for every step of the displayed month, t = 0, 0.06, ... while not above
// offsetLimit(monthLength), from the phases of monthStartCount. The curves, the month's marked
// days and a partner's curves (from the partner's own count) all walk the month through this one
// loop.
template <typename Visit>
void forEachStep(float monthStartCount, float monthLength, Visit&& visit) {
  for (const TimedStep& s : monthSteps(monthStartCount, monthLength)) visit(s.t, s.step);
}
template <typename Visit>
void forEachStep(const core::State& s, Visit&& visit) {
  forEachStep(s.monthStartCount, s.monthLength, visit);
}

// The zero line, the rhythm axis, then for every step the points and the marks. Reads
// monthStartCount and monthLength.
void drawRhythmCurves(const core::State& s, platform::Surface& surface);

}  // namespace tavimo::chart
