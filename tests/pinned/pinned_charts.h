#pragma once
// The pinned charts of the chart tool, drawn by its own code: their drawing logs and pixels are
// checked in (pinned_output_test.cpp), and the pictures painted from them are compared with the
// surface (scaled_picture_test.cpp, vector_picture_test.cpp). The seventh pinned chart, of dates
// entered in eras, is the main form's own (MainFormTest::drawTheEraChart).

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_tool/chart_tool.h"
#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {

struct PinnedChart {
  const char* name;  // of its files in tests/pinned/expected
  std::vector<std::string> args;
};

inline const std::vector<PinnedChart> kPinnedCharts = {
    {"ordinary_month", {"--birth", "1990-05-15", "--month", "2024-06", "--today", "2024-06-10"}},
    {"birthday",
     {"--birth", "1985-03-15", "--month", "2024-03", "--today", "2024-03-15", "--name", "山田"}},
    // The month of the most drawing operations among 31-day months from 1985 on.
    {"busiest_month", {"--birth", "1985-03-15", "--month", "2043-05", "--today", "2043-05-15"}},
    {"leap_february",
     {"--birth", "2000-02-29", "--month", "2024-02", "--today", "2024-02-29", "--name", "閏"}},
    {"birth_month", {"--birth", "2024-05-10", "--month", "2024-05", "--today", "2024-05-20"}},
    {"today_outside_the_month",
     {"--birth", "1960-12-31", "--month", "1999-12", "--today", "2024-03-10"}},
};

// Draws pinned charts with the chart tool's code, in a form runtime and on a disk of its own.
class PinnedChartTest : public MainFormTest {
 protected:
  // The chart's form, open until closeChart; its drawing log, one JSON object a line, is in
  // `opsText`.
  platform::qt::QtForm& draw(const PinnedChart& chart) {
    auto args = chart.args;
    args.insert(args.end(), {"--ops", "-"});
    const auto parsed = chart_tool::parseChartToolArgs(args);
    if (!parsed.options) throw std::runtime_error(chart.name + (": " + parsed.error));
    std::ostringstream out, err;
    EXPECT_EQ(chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err),
              0)
        << err.str();
    opsText = out.str();
    return *toolRuntime.qtForm(forms::kMainFormName);
  }
  void closeChart() { toolRuntime.closeForm(*toolRuntime.findForm(forms::kMainFormName)); }

  platform::qt::QtFormRuntime toolRuntime;
  FakeFiles toolFiles;
  std::string opsText;
};

}  // namespace tavimo::testing
