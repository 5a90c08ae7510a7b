/*
 * Checks the curves at three depths: the day count and its phases, the values of a single step,
 * and the operations recorded for a whole month. phasesOf turns a count of days into three phases,
 * curveStep turns an offset and those phases into x, y and level, and nextDayOffset moves the
 * offset on. Offsets are summed in single precision, so the tests repeat the same additions, since
 * a product could round differently. Drawn months go through monthOf and curvesOf, where colour 5
 * picks out the physical points.
 */
#include "chart/curves.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

// Birth 15 March 1985, June 2024 displayed: 14,323 days lived at the start of the month.
core::State monthOf(float count, float length) {
  core::State s;
  s.monthStartCount = count;
  s.monthLength = length;
  return s;
}

std::vector<DrawOp> curvesOf(const core::State& s) {
  testing::RecordingSurface surface;
  drawRhythmCurves(s, surface);
  return surface.ops;
}

TEST(ChartCurves, MonthStartCountFromTheSerialDays) {
  core::State s;
  s.birthSerialDay = 724715;
  s.displayWholeYearDays = 738885;
  s.displayMonthDays = 152;
  // 738885 + 152 = 739037 is the serial day just before the displayed month, so the count is
  // 739037 - 724715 + 1 = 14323.
  EXPECT_EQ(monthStartCount(s), 14323);
}

struct PhaseCase {
  float count;
  Phases phases;
};

void PrintTo(const PhaseCase& c, std::ostream* out) {
  *out << "count " << c.count;
}

class ChartCurvesPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ChartCurvesPhases, ReducedCountModuloEachPeriod) {
  EXPECT_EQ(phasesOf(GetParam().count), GetParam().phases);
}

// The phases are remainders by 23, 28 and 33: 14323 = 622 * 23 + 17 = 511 * 28 + 15 = 434 * 33 +
// 1. A negative count keeps its sign, so -30 leaves -7, -2 and -30. 21252 is 23 * 28 * 33, where
// all three cycles end together.
INSTANTIATE_TEST_SUITE_P(Counts, ChartCurvesPhases,
                         ::testing::Values(PhaseCase{14323, {17, 15, 1}}, PhaseCase{0, {0, 0, 0}},
                                           PhaseCase{21252, {0, 0, 0}},  // not reduced
                                           PhaseCase{21253, {1, 1, 1}}, PhaseCase{42505, {1, 1, 1}},
                                           PhaseCase{-14, {-14, -14, -14}},  // birth month
                                           PhaseCase{-30, {-7, -2, -30}},
                                           PhaseCase{3652059, {4, 19, 15}}));

// The row is y rounded to the nearest whole number, while the level is y with its fraction
// dropped, less 13: y 200.6792 gives row 201 but level 187.
struct WorkedStep {
  int step;
  double t, x;
  double xTolerance;  // half a unit of the last digit shown
  std::array<double, 3> y;
  std::array<double, 3> row;
  std::array<float, 3> level;
};

// June 2024 for a birth on 15 March 1985: t and x to the digits shown, y to four decimals.
constexpr std::array<WorkedStep, 5> kWorked{{
    {0, 0, 130, 5e-6, {215.9501, 200.4171, 192.2169}, {216, 200, 192}, {202, 187, 179}},
    {1, 0.06, 130.96, 5e-3, {215.9706, 200.6792, 191.9929}, {216, 201, 192}, {202, 187, 178}},
    {2, 0.12, 131.92, 5e-3, {215.9857, 200.9405, 191.7694}, {216, 201, 192}, {202, 187, 178}},
    {17, 1.02, 146.32, 5e-3, {215.5695, 204.7257, 188.4997}, {216, 205, 188}, {202, 191, 175}},
    {50,
     2.999998,
     177.99997,
     5e-6,
     {210.6545, 211.6111, 182.2040},
     {211, 212, 182},
     {197, 198, 169}},
}};

TEST(ChartCurves, WorkedExampleDigitForDigit) {
  const Phases phases = phasesOf(14323);
  // One running offset serves the whole table, so kWorked must stay in ascending step order. Fifty
  // float additions of 0.06 give 2.999998, not 3.
  float t = 0;
  int step = 0;
  for (const WorkedStep& expected : kWorked) {
    for (; step < expected.step; ++step) t = nextDayOffset(t);
    SCOPED_TRACE(expected.step);
    EXPECT_NEAR(t, expected.t, 5e-7);
    const CurveStep values = curveStep(t, phases);
    EXPECT_NEAR(values.x, expected.x, expected.xTolerance);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(values.y[k], expected.y[k], 5e-5);
      EXPECT_EQ(std::nearbyint(values.y[k]), expected.row[k]);
      EXPECT_EQ(values.level[k], expected.level[k]);
    }
  }
}

TEST(ChartCurves, WorkedExampleIsWhatTheLoopPlots) {
  const auto ops = curvesOf(monthOf(14323, 30));
  const auto physical = pointsOf(ops, 5);
  ASSERT_EQ(physical.size(), 499u);
  const Phases phases = phasesOf(14323);
  float t = 0;
  // Compared exactly, as the plotted points must come from the same float sums. 499 points take
  // 498 additions, which end at 29.87992 instead of 29.88.
  for (std::size_t step = 0; step < physical.size(); ++step, t = nextDayOffset(t)) {
    const CurveStep values = curveStep(t, phases);
    ASSERT_EQ(physical[step].x1, values.x) << step;
    ASSERT_EQ(physical[step].y1, values.y[0]) << step;
  }
  EXPECT_NEAR((physical.back().x1 - 130) / 16, 29.87992, 5e-6);
  EXPECT_NEAR(physical.back().x1, 608.08, 5e-3);
}

// The month's steps are worked out a curve at a time (the sines first), yet each is the step of
// curveStep to the bit: for every phase of each period, as the counts from -32 to 32 give them
// (and counts past a cycle), and every month length.
TEST(ChartCurves, MonthStepsAreTheStepsOneByOne) {
  std::vector<float> counts;
  // A remainder by 33 lies between -32 and 32 and those of the shorter periods fit inside, so
  // these counts reach every phase with either sign.
  for (int count = -32; count <= 32; ++count) counts.push_back(float(count));
  counts.insert(counts.end(), {14323, 21252 + 40, 3 * 21252 + 7});
  for (float length : {28.f, 29.f, 30.f, 31.f}) {
    for (float count : counts) {
      const Phases phases = phasesOf(count);
      const std::vector<TimedStep> steps = monthSteps(count, length);
      std::size_t n = 0;
      for (float t = 0; t <= offsetLimit(length); t = nextDayOffset(t), ++n) {
        // Stops before steps[n] is read past the end of a list that is too short; one that is too
        // long fails the count after the loop.
        ASSERT_LT(n, steps.size()) << count << " " << length;
        const CurveStep expected = curveStep(t, phases);
        // Comparing bits also tells 0 from -0, which a float comparison treats as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(steps[n].t), std::bit_cast<std::uint32_t>(t));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(steps[n].step.x),
                  std::bit_cast<std::uint32_t>(expected.x));
        for (std::size_t k = 0; k < 3; ++k) {
          ASSERT_EQ(std::bit_cast<std::uint32_t>(steps[n].step.y[k]),
                    std::bit_cast<std::uint32_t>(expected.y[k]))
              << count << " " << length << " step " << n;
          ASSERT_EQ(std::bit_cast<std::uint32_t>(steps[n].step.level[k]),
                    std::bit_cast<std::uint32_t>(expected.level[k]))
              << count << " " << length << " step " << n;
        }
      }
      EXPECT_EQ(n, steps.size());
    }
  }
}

struct LengthCase {
  float length;
  std::size_t steps;
  double lastX;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
  *out << c.length << " days";
}

class ChartCurvesLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ChartCurvesLength, StepsFromSinglePrecisionSums) {
  const auto physical = pointsOf(curvesOf(monthOf(14323, GetParam().length)), 5);
  ASSERT_EQ(physical.size(), GetParam().steps);
  EXPECT_NEAR(physical.back().x1, GetParam().lastX, 5e-3);
}

// The last point lies one addition fewer than the number of steps along: for 28 days 465 * 0.06 =
// 27.90, and 130 + 16 * 27.90 = 576.40.
INSTANTIATE_TEST_SUITE_P(Months, ChartCurvesLength,
                         ::testing::Values(LengthCase{28, 466, 576.40}, LengthCase{29, 482, 591.76},
                                           LengthCase{30, 499, 608.08},
                                           LengthCase{31, 516, 624.40}));

TEST(ChartCurves, ThirtyOneDaysEndInColumn624) {
  const auto physical = pointsOf(curvesOf(monthOf(0, 31)), 5);
  EXPECT_NEAR((physical.back().x1 - 130) / 16, 30.89992, 5e-6);
  EXPECT_EQ(std::nearbyint(physical.back().x1), 624);
}

TEST(ChartCurves, ZeroLineAndAxisInTheForeColourFirst) {
  const auto ops = curvesOf(monthOf(14323, 30));
  ASSERT_GE(ops.size(), 2u);
  for (const auto& [op, line] : {std::pair{ops[0], std::array{126.0, 196.0, 624.0, 196.0}},
                                 std::pair{ops[1], std::array{124.0, 172.0, 124.0, 220.0}}}) {
    EXPECT_EQ(op.op, "line");
    EXPECT_EQ(op.color, -1);
    EXPECT_EQ((std::array{op.x1, op.y1, op.x2, op.y2}), line);
  }
}

// Each step plots physical, then sensitivity on counts 1-4, then intellectual on 1-5 of every
// six, the count running on across the month; the step's marks follow its points.
TEST(ChartCurves, PointsPerStepThinTwoCurves) {
  const auto ops = curvesOf(monthOf(14323, 31));
  std::vector<std::vector<int>> stepColors;
  bool markBeforePoint = false, sawMark = false;
  // Starts after the zero line and the axis. A point in colour 5 opens a new step and other points
  // join the open one, so a mark seen since the last colour 5 makes any further point of that step
  // late.
  for (std::size_t i = 2; i < ops.size(); ++i) {
    if (ops[i].op != "point") {
      sawMark = true;
    } else if (ops[i].color == 5) {
      stepColors.push_back({5});
      sawMark = false;
    } else {
      markBeforePoint = markBeforePoint || sawMark;
      stepColors.back().push_back(ops[i].color);
    }
  }
  EXPECT_FALSE(markBeforePoint);
  ASSERT_EQ(stepColors.size(), 516u);
  for (std::size_t step = 0; step < stepColors.size(); ++step) {
    // Steps 0 to 3 have all three points, step 4 lacks colour 9, step 5 has colour 5 alone, and
    // step 6 begins the pattern again.
    const std::size_t count = step % 6 + 1;
    const std::vector<int> expected = count < 5   ? std::vector{5, 9, 3}
                                      : count < 6 ? std::vector{5, 3}
                                                  : std::vector{5};
    ASSERT_EQ(stepColors[step], expected) << step;
  }
}

TEST(ChartCurves, ExactCycleStartsOnTheZeroLineRising) {
  const core::State s = monthOf(21252, 30);
  const CurveStep first = curveStep(0, phasesOf(s.monthStartCount));
  const CurveStep second = curveStep(nextDayOffset(0), phasesOf(s.monthStartCount));
  // y grows downwards, so a rising curve has the smaller y. On the zero line the level is 196 - 13
  // = 183.
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(first.y[k], 196);
    EXPECT_EQ(first.level[k], 183);
    EXPECT_LT(second.y[k], 196);
  }
  // All three critical at x = 130: the first step boxes rows 7 to 14.
  std::set<double> boxedRows;
  // Boxes end at x + 6, so 136 picks those of the step at x = 130. The set folds repeated boxes on
  // one row together.
  for (const DrawOp& box : opsOf(curvesOf(s), "box"))
    if (box.x2 == 136) boxedRows.insert((box.y1 - 225) / 16);
  EXPECT_EQ(boxedRows, (std::set<double>{7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(ChartCurves, BirthMonthCrossesTheCentreRisingOnTheBirthday) {
  // Birthday on the 15th of the displayed month: 1 - 15 days lived at its start.
  const Phases phases = phasesOf(-14);
  // Phase -14 plus offset 14 is 0 in each cycle, so all three curves meet the zero line here,
  // below it one step earlier and above it one step later.
  const CurveStep birthday = curveStep(14, phases);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(birthday.y[k], 196);
    EXPECT_LT(curveStep(14.06f, phases).y[k], 196);
    EXPECT_GT(curveStep(13.94f, phases).y[k], 196);
  }
  // The days before the birthday are drawn too.
  EXPECT_EQ(pointsOf(curvesOf(monthOf(-14, 30)), 5).size(), 499u);
}

}  // namespace
}  // namespace tavimo::chart::test
