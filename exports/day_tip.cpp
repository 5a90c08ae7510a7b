#include "exports/day_tip.h"

#include <array>
#include <cmath>

#include "chart/compatibility.h"
#include "chart/day_marks.h"

namespace tavimo::exports {

namespace {

// The date row's top and the bottom of the fifteenth row (225 + 16 x 15).
constexpr int kTopY = 139, kBottomY = 465;

// Monday first: the serial day 1 (1 January of the year 1) was a Monday.
constexpr std::array<const char*, 7> kWeekdays{"月", "火", "水", "木", "金", "土", "日"};
constexpr std::array<const char*, 3> kRhythms{"身体", "感情", "知性"};

}  // namespace

std::string signedPercentText(float percent) {
  const long whole = std::lround(double(percent));  // halves away from zero, as the day table
  if (whole > 0) return "+" + std::to_string(whole) + "%";
  if (whole < 0) return "\u2212" + std::to_string(-whole) + "%";
  return "0%";
}

std::string weekdayText(const core::State& s, int day) {
  const long serial = chart::serialDayOf({int(s.displayYear), int(s.displayMonth), day});
  return kWeekdays[std::size_t((serial - 1) % 7)];
}

int dayAtPoint(const core::State& s, int x, int y) {
  if (y < kTopY || y > kBottomY) return 0;
  const int day = chart::dayOfColumn(float(x));
  return day >= 1 && day <= int(s.monthLength) ? day : 0;
}

std::string dayTipText(const core::State& s, int day) {
  const auto days = chart::monthDays(s);
  const chart::MonthDay& d = days.at(std::size_t(day - 1));
  std::string tip = std::to_string(int(s.displayMonth)) + "月" + std::to_string(day) + "日(" +
                    weekdayText(s, day) + ")";
  for (std::size_t k = 0; k < kRhythms.size(); ++k)
    tip += std::string("\u3000") + kRhythms[k] + " " + signedPercentText(d.percent[k]);
  for (int row = 0; row < chart::kRowCount; ++row)
    if (d.marks.test(std::size_t(row))) tip += "\n" + chart::rowTitle(row);
  return tip;
}

}  // namespace tavimo::exports
