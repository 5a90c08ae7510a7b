#pragma once
// The main form's boxes that the chart reads, read once before it is drawn.

#include "core/chart_inputs.h"
#include "platform/form.h"

namespace tavimo::chart {

// The texts of EDIT1 to EDIT5 and EDIT26 as they stand now. Nothing writes the boxes while a
// chart is drawn, so these are the texts that every day of the chart sees.
core::ChartInputs readChartInputs(const platform::Form& mainForm);

}  // namespace tavimo::chart
