#pragma once
// The partner's name as the legend line can hold it: a name given on the command line may be
// longer than any the window keeps.

#include <string>

namespace tavimo::chart_tool {

// The name whole when it fits chart::kLegendNameColumns, else its longest start that leaves room
// for 「…」 (two columns), followed by it.
std::string fitLegendName(const std::string& name);

}  // namespace tavimo::chart_tool
