#include "chart_tool/legend_name.h"

#include "chart/partner_curves.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace tavimo::chart_tool {

std::string fitLegendName(const std::string& name) {
  constexpr int kEllipsisColumns = 2;  // 「…」 is full-width
  int columns = 0;
  std::size_t cut = 0;  // the end of the start that leaves room for 「…」
  for (std::size_t i = 0; i < name.size();) {
    columns += platform::cp932::width(platform::decodeNext(name, i));
    if (columns <= chart::kLegendNameColumns - kEllipsisColumns) cut = i;
  }
  if (columns <= chart::kLegendNameColumns) return name;
  return name.substr(0, cut) + "…";
}

}  // namespace tavimo::chart_tool
