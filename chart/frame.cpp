/*
 * Paints the fixed background on which the dates, curves and marks are drawn. drawChartFrame has
 * to come first, since it clears the surface; drawRowHeaders then sets the smaller font that the
 * day rows rely on.
 */
#include "chart/frame.h"

#include <string>

namespace tavimo::chart {

namespace {

struct LegendLine {
  double y;
  std::string_view text;
  int color;
  std::string_view sample;
};

constexpr std::array<LegendLine, 3> kLegend{{
    {172, "P (身体)---", 5, "+"},
    {188, "S (感情)---", 9, "･"},  // the half-width middle dot
    {204, "I (知性)---", 3, "-"},
}};

// Text row 24 is printed before text row 23.
constexpr std::array<int, 15> kPrintOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 12, 13, 14};

}  // namespace

void clearChartArea(platform::Surface& surface) {
  surface.box(1, 139, 636, 510, 15, true);
}

void clearWiderChartArea(platform::Surface& surface) {
  surface.box(1, 139, 639, 510, 15, true);
}

void clearTallerChartArea(platform::Surface& surface) {
  surface.box(1, 139, 636, 520, 15, true);
}

void drawChartFrame(platform::Surface& surface) {
  surface.clear();
  clearChartArea(surface);

  for (const LegendLine& line : kLegend) {
    surface.text(17, line.y, line.text, line.color);
    surface.text(112, line.y, line.sample, 0);
  }

  const std::string underscores(63, '_');
  for (int k : kPrintOrder) {
    // Printed text and graphics number their colours separately: row 0 prints its underscores in 2
    // but draws its label in 5.
    surface.setTextColor(kCategoryRows[k].textColor);
    surface.locate(15, 14 + k);
    surface.print(underscores);
  }

  surface.setFontSize(14);
  // 225 + 16 * k is also the top that drawMark gives row k, 369 for row 9, so labels and marks
  // must move together.
  for (int k = 0; k < 15; ++k)
    surface.text(7, 225 + 16 * k, kCategoryRows[k].label, kCategoryRows[k].labelColor);
  surface.setFontSize(16);
}

void drawRowHeaders(platform::Surface& surface) {
  surface.setFontSize(12);
  surface.text(90, 141, "日付", 3);
  surface.text(90, 157, "曜日", 0);
}

}  // namespace tavimo::chart
