#include "chart/day_marks.h"

#include <cmath>
#include <string_view>

#include "chart/curves.h"
#include "chart/frame.h"
#include "chart/marks.h"

namespace tavimo::chart {

namespace {

// The left edge of day 1's date column, and a column's width.
constexpr double kFirstColumnX = 123, kColumnWidth = 16;
// The zero line and the curves' swing above and below it, in pixels.
constexpr double kZeroY = 196, kSwing = 20;

}  // namespace

int dayOfColumn(float x) {
  // The pixel the surface draws x on: the nearest, halves to even.
  const double pixel = std::nearbyint(double(x));
  return int(std::floor((pixel - kFirstColumnX) / kColumnWidth)) + 1;
}

std::vector<MonthDay> monthDays(const core::State& s) {
  const int length = int(s.monthLength);
  std::vector<MonthDay> days(length > 0 ? std::size_t(length) : 0);
  const Phases phases = phasesOf(s.monthStartCount);
  for (int d = 1; d <= length; ++d) {
    MonthDay& day = days[std::size_t(d - 1)];
    day.day = d;
    const CurveStep start = curveStep(float(d - 1), phases);
    for (std::size_t k = 0; k < day.percent.size(); ++k)
      day.percent[k] = float((kZeroY - double(start.y[k])) / kSwing * 100);
  }
  forEachStep(s, [&](float, const CurveStep& step) {
    const int d = dayOfColumn(step.x);
    if (d < 1 || d > length) return;
    for (const Mark& mark : marksAt(step.x, step.level[0], step.level[1], step.level[2]))
      days[std::size_t(d - 1)].marks.set(std::size_t(mark.row));
  });
  return days;
}

std::string rowTitle(int row) {
  constexpr std::string_view kWideSpace = "\u3000";
  constexpr std::size_t kClosingBytes =
      9;  // 好調日, 注意日, 充電日: three characters of three bytes
  const std::string_view label = kCategoryRows[std::size_t(row)].label;
  const std::string_view words = label.substr(0, label.size() - kClosingBytes);
  std::string title;
  bool space = false;
  for (std::size_t i = 0; i < words.size();) {
    if (words[i] == ' ' || words.substr(i, kWideSpace.size()) == kWideSpace) {
      i += words[i] == ' ' ? 1 : kWideSpace.size();
      space = true;
      continue;
    }
    if (space && !title.empty()) title += ' ';
    space = false;
    title += words[i++];
  }
  title += ' ';
  title += label.substr(label.size() - kClosingBytes);
  return title;
}

}  // namespace tavimo::chart
