#pragma once
// The category marks of one step of the curve loop: for every category whose condition on the
// three mark levels holds, a stroke or a small filled box in that category's row at the step's x.

#include "platform/surface.h"

namespace tavimo::chart {

// x is the step position; the levels are the mark levels of the physical, sensitivity and
// intellectual rhythms (183 on the zero line, smaller above it).
void drawMarks(platform::Surface& surface, float x, float levelP, float levelS, float levelI);

}  // namespace tavimo::chart
