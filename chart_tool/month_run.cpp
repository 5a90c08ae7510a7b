#include "chart_tool/month_run.h"

#include <cstdio>

namespace tavimo::chart_tool {

std::vector<YearMonth> monthRun(YearMonth first, int count) {
  std::vector<YearMonth> months;
  YearMonth m = first;
  for (int i = 0; i < count; ++i) {
    if (m.year > kLastMonth.year) break;
    months.push_back(m);
    m = m.month == 12 ? YearMonth{m.year + 1, 1} : YearMonth{m.year, m.month + 1};
  }
  return months;
}

std::string monthText(YearMonth m) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", m.year, m.month);
  return text;
}

std::string monthFilePath(const std::string& path, YearMonth m) {
  const std::size_t nameStart = path.find_last_of('/') + 1;  // 0 without a folder
  const std::size_t dot = path.find_last_of('.');
  // A dot that starts the name (".png") or stands in a folder's name is no extension's.
  const bool extension = dot != std::string::npos && dot > nameStart;
  const std::size_t at = extension ? dot : path.size();
  return path.substr(0, at) + "-" + monthText(m) + path.substr(at);
}

}  // namespace tavimo::chart_tool
