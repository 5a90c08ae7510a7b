#include "exports/day_table.h"

#include <cstdio>

#include "chart/day_marks.h"
#include "core/text_numbers.h"

namespace tavimo::exports {

namespace {

std::string dateText(const core::State& s, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(s.displayYear), int(s.displayMonth), day);
  return text;
}

std::string csvHeader() {
  std::string out = "日付,身体,感情,知性";
  for (int row = 0; row < chart::kRowCount; ++row) out += "," + chart::rowTitle(row);
  return out + "\r\n";
}

std::string csvDays(const core::State& s) {
  std::string out;
  for (const chart::MonthDay& day : chart::monthDays(s)) {
    out += dateText(s, day.day);
    for (const float p : day.percent) out += "," + core::wholeNumberText(p);
    for (int row = 0; row < chart::kRowCount; ++row)
      out += day.marks.test(std::size_t(row)) ? ",1" : ",0";
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string dayTableCsv(const core::State& s) {
  return csvHeader() + csvDays(s);
}

std::string dayTableCsv(const std::vector<core::State>& months) {
  std::string out = csvHeader();
  for (const core::State& s : months) out += csvDays(s);
  return out;
}

std::string dayTableJsonLines(const std::vector<core::State>& months) {
  std::string out;
  for (const core::State& s : months) out += dayTableJsonLines(s);
  return out;
}

std::string dayTableJsonLines(const core::State& s) {
  std::string out;
  for (const chart::MonthDay& day : chart::monthDays(s)) {
    out += "{\"date\":\"" + dateText(s, day.day) +
           "\",\"physical\":" + core::wholeNumberText(day.percent[0]) +
           ",\"sensitivity\":" + core::wholeNumberText(day.percent[1]) +
           ",\"intellectual\":" + core::wholeNumberText(day.percent[2]) + ",\"marks\":[";
    bool first = true;
    for (int row = 0; row < chart::kRowCount; ++row) {
      if (!day.marks.test(std::size_t(row))) continue;
      out += (first ? "\"" : ",\"") + chart::rowTitle(row) + "\"";
      first = false;
    }
    out += "]}\n";
  }
  return out;
}

}  // namespace tavimo::exports
