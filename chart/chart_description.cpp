#include "chart/chart_description.h"

#include <cstddef>
#include <vector>

#include "chart/day_marks.h"
#include "core/text_numbers.h"

namespace tavimo::chart {

namespace {

constexpr char kName[] = "バイオリズムグラフ";
// The rhythms by the day table's words for them.
constexpr const char* kRhythmWords[] = {"身体", "感情", "知性"};

std::string dayLine(const core::State& s, const MonthDay& day, bool today) {
  std::string line = core::wholeNumberText(s.displayMonth) + "月" + std::to_string(day.day) + "日";
  if (today) line += "(今日)";
  for (std::size_t k = 0; k < day.percent.size(); ++k)
    line += std::string(k == 0 ? " " : "、") + kRhythmWords[k] + " " +
            core::wholeNumberText(day.percent[k]) + "%";
  return line;
}

std::string marksLine(const MonthDay& day) {
  std::string line = "印のある行: ";
  if (day.marks.none()) return line + "なし";
  bool first = true;
  for (int row = 0; row < kRowCount; ++row) {
    if (!day.marks.test(std::size_t(row))) continue;
    line += (first ? "" : "、") + rowTitle(row);
    first = false;
  }
  return line;
}

}  // namespace

ChartDescription describeChart(const core::State& s, const DrawnChart& drawn) {
  ChartDescription out;
  out.name = std::string(kName) + " " + core::wholeNumberText(s.displayYear) + "年" +
             core::wholeNumberText(s.displayMonth) + "月";
  std::vector<std::string> lines;
  if (!drawn.greeting.empty()) lines.push_back(drawn.greeting);
  lines.push_back(drawn.daysLived);
  const std::vector<MonthDay> days = monthDays(s);
  const int shown = drawn.today > 0 ? drawn.today : 1;
  out.spoken = out.name;
  if (shown <= int(days.size())) {
    const MonthDay& day = days[std::size_t(shown - 1)];
    lines.push_back(dayLine(s, day, drawn.today > 0));
    lines.push_back(marksLine(day));
    out.spoken += "、" + lines[lines.size() - 2];
  }
  for (const std::string& line : lines) {
    if (!out.description.empty()) out.description += "\n";
    out.description += line;
  }
  return out;
}

ChartDescription describeNoChart() {
  return {.name = kName, .description = "", .spoken = std::string(kName) + " なし"};
}

}  // namespace tavimo::chart
