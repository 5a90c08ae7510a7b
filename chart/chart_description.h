#pragma once
// The chart in words, for a screen reader: a name with the displayed month, and a description of
// the texts it shows and of one day, from the same day data as the day table and the calendar.

#include <string>

#include "chart/chart.h"
#include "chart/frame.h"
#include "core/state.h"

namespace tavimo::chart {

struct ChartDescription {
  std::string name;
  std::string description;
  int top = kPictureTop;  // the picture is the surface from this row down
  // What a screen reader says as the chart is drawn: the name and the day's line
  // ("バイオリズムグラフ 2024年3月、3月10日(今日) 身体 83%、感情 -43%、知性 10%").
  std::string spoken;
};

// "バイオリズムグラフ 2024年3月", and a description of one line each: the greeting when there is
// one, the days lived message, then the day (today when the current month is displayed, else the
// 1st) with its three rhythms as whole percents rounded as the day table rounds them, and that
// day's marked rows in the rows' order:
//   誕生日から今日(2024/03/10)まで 12,353日です。
//   3月10日(今日) 身体 83%、感情 -43%、知性 10%
//   印のある行: スポーツ 好調日、運転 事故 注意日
// Reads displayYear, displayMonth, monthStartCount and monthLength of the chart just drawn.
ChartDescription describeChart(const core::State& s, const DrawnChart& drawn);

// The surface with no chart on it: "バイオリズムグラフ", no description, and said as
// "バイオリズムグラフ なし".
ChartDescription describeNoChart();

}  // namespace tavimo::chart
