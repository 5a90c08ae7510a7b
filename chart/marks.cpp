#include "chart/marks.h"

#include <array>

#include "chart/frame.h"

namespace tavimo::chart {

namespace {

// A level below 181 is a curve clearly above its zero line; above 181 at or under it; 181 itself
// is neither. 183 is the zero line or less than one pixel below it; 167 or less is near the peak.
bool up(float level) {
  return level < 181;
}
bool down(float level) {
  return level > 181;
}
bool notUp(float level) {
  return level >= 181;
}
bool critical(float level) {
  return level == 183;
}
bool high(float level) {
  return level <= 167;
}

using Shape = MarkShape;

struct MarkRule {
  int row;
  Shape shape;
  bool (*holds)(float p, float s, float i);
};

bool allUp(float p, float s, float i) {
  return up(p) && up(s) && up(i);
}
bool allCritical(float p, float s, float i) {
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

}  // namespace

StepMarks marksAt(float x, float levelP, float levelS, float levelI) {
  StepMarks found;
  for (const MarkRule& rule : kRules) {
    if (!rule.holds(levelP, levelS, levelI)) continue;
    const bool box = rule.shape == Shape::Box || rule.shape == Shape::NarrowBox;
    if (box && x > kLastBoxX) continue;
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
  for (const Mark& mark : marksAt(x, levelP, levelS, levelI)) drawMark(surface, mark, x);
}

}  // namespace tavimo::chart
