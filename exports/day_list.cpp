/*
 * Puts the displayed month's day marks into words, as table rows with a copy line for each day and
 * as a summary of the days to come. Both paths start from chart::monthDays: the rows list a day's
 * marks directly, while the summary goes through markRuns, then cuts, sorts and splits the runs at
 * the first caution row.
 */
#include "exports/day_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/day_marks.h"
#include "exports/calendar_file.h"
#include "exports/day_tip.h"

namespace tavimo::exports {

namespace {

// Rows 0 to 7 are the good days (the rest row among them), 8 to 14 the caution days, as in the
// calendar file.
constexpr int kFirstCautionRow = 8;

// `end` is exclusive, so the calls with 0 to 8 and 8 to kRowCount share no row. With no mark in
// the range the text is empty.
std::string marked(const chart::MonthDay& day, int first, int end) {
  std::string words;
  for (int row = first; row < end; ++row) {
    if (!day.marks.test(std::size_t(row))) continue;
    words += (words.empty() ? "" : "、") + chart::rowTitle(row);
  }
  return words;
}

// "78%", "-12%": the whole percent as the day table rounds it, for a spreadsheet.
std::string plainPercent(float percent) {
  // Halves round away from zero, so -12.5 gives "-13%"; -0.4 becomes the integer 0 and gives "0%"
  // with no sign.
  return std::to_string(std::lround(double(percent))) + "%";
}

std::string monthDayText(const core::State& s, int day) {
  return std::to_string(int(s.displayMonth)) + "月" + std::to_string(day) + "日";
}

std::string runText(const core::State& s, int first, int last, int row) {
  std::string days = monthDayText(s, first);
  if (last > first) days += "〜" + std::to_string(last) + "日";
  return days + " " + chart::rowTitle(row);
}

std::string joined(const std::vector<std::string>& parts, const char* none) {
  if (parts.empty()) return none;
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "、") + part;
  return out;
}

}  // namespace

std::vector<platform::DayListRow> dayListRows(const core::State& s, int today) {
  std::vector<platform::DayListRow> rows;
  for (const chart::MonthDay& day : chart::monthDays(s)) {
    platform::DayListRow row;
    row.today = day.day == today;
    row.cells[0] = monthDayText(s, day.day) + (row.today ? "(今日)" : "");
    row.cells[1] = weekdayText(s, day.day);
    for (std::size_t k = 0; k < 3; ++k) row.cells[2 + k] = signedPercentText(day.percent[k]);
    row.cells[5] = marked(day, 0, kFirstCautionRow);
    row.cells[6] = marked(day, kFirstCautionRow, chart::kRowCount);
    char date[24];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", int(s.displayYear), int(s.displayMonth),
                  day.day);
    row.copyLine = std::string(date) + "\t" + row.cells[1];
    for (const float p : day.percent) row.copyLine += "\t" + plainPercent(p);
    row.copyLine += "\t" + row.cells[5] + "\t" + row.cells[6];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string comingDaysText(const core::State& s, const CalendarDay& today) {
  // Counting in months orders dates across a year's end: December 2023 is 24288 and January 2024
  // is 24289.
  const int shown = int(s.displayYear) * 12 + int(s.displayMonth);
  const int current = today.year * 12 + today.month;
  if (shown < current) return "過ぎた月です。これから来る注意日と好調日はありません。";
  const int from = shown == current ? today.day : 1;

  // Runs still to come, cut to begin on `from`, in the order of their first days.
  std::vector<MarkRun> coming;
  for (MarkRun run : markRuns(chart::monthDays(s))) {
    if (run.lastDay < from) continue;
    // The cut must come before the sort: counted from the 12th, a run of the 10th to 14th becomes
    // 12th to 14th and ranks with runs that begin on the 12th.
    run.firstDay = std::max(run.firstDay, from);
    coming.push_back(run);
  }
  std::stable_sort(coming.begin(), coming.end(),
                   [](const MarkRun& a, const MarkRun& b) { return a.firstDay < b.firstDay; });

  std::vector<std::string> caution, good;
  // 0 stands for no good run met yet. As the runs are sorted, the first good one fixes the
  // earliest day, and only others beginning that day join it: starts 5, 5 and 9 list two runs.
  int nextGoodDay = 0;
  for (const MarkRun& run : coming) {
    if (run.row >= kFirstCautionRow) {
      caution.push_back(runText(s, run.firstDay, run.lastDay, run.row));
    } else if (!nextGoodDay || run.firstDay == nextGoodDay) {
      nextGoodDay = run.firstDay;
      good.push_back(runText(s, run.firstDay, run.lastDay, run.row));
    }
  }
  return "これからの注意日（" + monthDayText(s, from) +
         "から）: " + joined(caution, "この月にはありません") +
         "\n次の好調日: " + joined(good, "この月にはありません");
}

}  // namespace tavimo::exports
