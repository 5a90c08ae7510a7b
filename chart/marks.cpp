#include "chart/marks.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "chart/frame.h"

namespace tavimo::chart {

namespace {

// A level below 181 is a curve clearly above its zero line; above 181 at or under it; 181 itself
// is neither. 183 is the zero line or less than one pixel below it; 167 or less is near the peak.
constexpr bool up(float level) {
  return level < 181;
}
constexpr bool down(float level) {
  return level > 181;
}
constexpr bool notUp(float level) {
  return level >= 181;
}
constexpr bool critical(float level) {
  return level == 183;
}
constexpr bool high(float level) {
  return level <= 167;
}

using Shape = MarkShape;

struct MarkRule {
  int row;
  Shape shape;
  bool (*holds)(float p, float s, float i);
};

constexpr bool allUp(float p, float s, float i) {
  return up(p) && up(s) && up(i);
}
constexpr bool allCritical(float p, float s, float i) {
  return critical(p) && critical(s) && critical(i);
}

// In the order they are tested; a row with two rules is marked when either holds.
constexpr std::array<MarkRule, 25> kRules{{
    {0, Shape::Stroke, [](float p, float s, float i) { return up(p) && up(s) && down(i); }},
    {0, Shape::Stroke, allUp},
    {1, Shape::Stroke, [](float p, float s, float i) { return down(p) && up(s) && down(i); }},
    {1, Shape::Stroke, allUp},
    {2, Shape::GambleStroke,
     [](float p, float s, float i) { return high(p) && high(s) && high(i); }},
    {3, Shape::Stroke, [](float p, float s, float i) { return down(p) && down(s) && up(i); }},
    {3, Shape::Stroke, allUp},
    {4, Shape::Stroke, [](float p, float s, float i) { return up(p) && down(s) && down(i); }},
    {4, Shape::Stroke, allUp},
    {5, Shape::Stroke, [](float p, float s, float i) { return up(p) && notUp(s) && up(i); }},
    {5, Shape::Stroke, allUp},
    {6, Shape::Stroke, [](float p, float s, float i) { return down(p) && up(s) && up(i); }},
    {6, Shape::Stroke, allUp},
    {7, Shape::Box, allCritical},
    {7, Shape::Stroke, [](float p, float s, float i) { return notUp(p) && notUp(s) && notUp(i); }},
    {8, Shape::Box, [](float p, float, float) { return critical(p); }},
    {9, Shape::NarrowBox, [](float, float, float i) { return critical(i); }},
    {10, Shape::NarrowBox, [](float, float s, float) { return critical(s); }},
    {11, Shape::NarrowBox, [](float p, float, float i) { return critical(p) && critical(i); }},
    {11, Shape::NarrowBox, [](float, float s, float i) { return critical(s) && critical(i); }},
    {12, Shape::Box, [](float p, float s, float i) { return up(p) && critical(s) && critical(i); }},
    {12, Shape::Box, allCritical},
    {13, Shape::Box, allCritical},
    {13, Shape::Box,
     [](float p, float s, float i) { return critical(p) && critical(s) && down(i); }},
    {14, Shape::Box, allCritical},
}};

// Boxes stop short of the chart's right edge; strokes do not.
constexpr float kLastBoxX = 620;

// Every condition asks of a level only whether it is up, down, not up, critical or high, and
// each level answers those alike to one of these six: high (167), up (180), 181, critical (183),
// down (184), and NaN, which is none of them. So the rules that hold at a step are found in a
// table of the kinds of its three levels, made once from the rules themselves.
constexpr std::array<float, 6> kKindLevels{167, 180, 181,
                                           183, 184, std::numeric_limits<float>::quiet_NaN()};

int kindOf(float level) {
  if (high(level)) return 0;
  if (up(level)) return 1;
  if (critical(level)) return 3;
  if (down(level)) return 4;
  return notUp(level) ? 2 : 5;
}

using RuleSet = std::uint32_t;  // bit n: kRules[n]
static_assert(kRules.size() <= 32);

constexpr auto kRulesHolding = [] {
  std::array<RuleSet, 6 * 6 * 6> table{};
  for (std::size_t p = 0; p < 6; ++p)
    for (std::size_t s = 0; s < 6; ++s)
      for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t n = 0; n < kRules.size(); ++n)
          if (kRules[n].holds(kKindLevels[p], kKindLevels[s], kKindLevels[i]))
            table[(p * 6 + s) * 6 + i] |= RuleSet{1} << n;
  return table;
}();

constexpr RuleSet kBoxRules = [] {
  RuleSet boxes = 0;
  for (std::size_t n = 0; n < kRules.size(); ++n)
    if (kRules[n].shape == Shape::Box || kRules[n].shape == Shape::NarrowBox)
      boxes |= RuleSet{1} << n;
  return boxes;
}();

// The rules whose marks are drawn at x for these levels.
RuleSet rulesDrawn(float x, float levelP, float levelS, float levelI) {
  const RuleSet holding =
      kRulesHolding[std::size_t((kindOf(levelP) * 6 + kindOf(levelS)) * 6 + kindOf(levelI))];
  return x > kLastBoxX ? holding & ~kBoxRules : holding;
}

}  // namespace

StepMarks marksAt(float x, float levelP, float levelS, float levelI) {
  StepMarks found;
  for (RuleSet rules = rulesDrawn(x, levelP, levelS, levelI); rules != 0; rules &= rules - 1) {
    const MarkRule& rule = kRules[std::size_t(std::countr_zero(rules))];
    found.marks[found.count++] = Mark{rule.row, rule.shape};
  }
  return found;
}

void drawMark(platform::Surface& surface, const Mark& mark, float x) {
  const int color = kCategoryRows[mark.row].labelColor;
  const double top = 225 + 16 * mark.row, bottom = top + 13;
  switch (mark.shape) {
    case Shape::Stroke:
      surface.line(x, top, x, bottom, color);
      break;
    case Shape::Box:
      surface.box(double(x) - 7, top, double(x) + 6, bottom, color, true);
      break;
    case Shape::NarrowBox:
      surface.box(double(x) - 6, top, double(x) + 6, bottom, color, true);
      break;
    case Shape::GambleStroke:
      surface.line(double(x) - 2, 271, double(x) - 2, 257, color);
      break;
  }
}

void drawMarks(platform::Surface& surface, float x, float levelP, float levelS, float levelI) {
  for (RuleSet rules = rulesDrawn(x, levelP, levelS, levelI); rules != 0; rules &= rules - 1) {
    const MarkRule& rule = kRules[std::size_t(std::countr_zero(rules))];
    drawMark(surface, Mark{rule.row, rule.shape}, x);
  }
}

}  // namespace tavimo::chart
