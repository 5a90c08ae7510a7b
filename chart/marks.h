#pragma once
// The category marks of one step of the curve loop: for every category whose condition on the
// three mark levels holds, a stroke or a small filled box in that category's row at the step's x.
// The conditions answer as data (marksAt); the drawing and the month's marked days both read it.

#include <array>
#include <cstddef>

#include "platform/surface.h"

namespace tavimo::chart {

enum class MarkShape {
  Stroke,        // (X, top) to (X, bottom)
  Box,           // (X - 7, top) to (X + 6, bottom), filled
  NarrowBox,     // (X - 6, top) to (X + 6, bottom), filled
  GambleStroke,  // row 2's own: (X - 2, 271) to (X - 2, 257)
};

struct Mark {
  int row;  // 0 to 14, as kCategoryRows
  MarkShape shape;
};

// The marks drawn at one step, in the order they are drawn; a row may appear twice.
struct StepMarks {
  std::array<Mark, 25> marks{};
  std::size_t count = 0;
  const Mark* begin() const { return marks.data(); }
  const Mark* end() const { return marks.data() + count; }
};

// x is the step position; the levels are the mark levels of the physical, sensitivity and
// intellectual rhythms (183 on the zero line, smaller above it). Only the marks that are drawn:
// a box past the chart's right edge is left out.
StepMarks marksAt(float x, float levelP, float levelS, float levelI);

void drawMark(platform::Surface& surface, const Mark& mark, float x);

// Draws marksAt(x, levels) in their order.
void drawMarks(platform::Surface& surface, float x, float levelP, float levelS, float levelI);

}  // namespace tavimo::chart
