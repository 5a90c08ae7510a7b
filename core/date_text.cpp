#include "core/date_text.h"

#include <cstddef>

namespace tavimo::core {

namespace {

// Characters first..first+count-1 (counted from 1); those past the end are left out.
std::string_view characters(std::string_view text, std::size_t first, std::size_t count) {
  return first - 1 < text.size() ? text.substr(first - 1, count) : std::string_view();
}

}  // namespace

DateTextParts splitDateText(std::string_view text) {
  return {characters(text, 1, 4), characters(text, 6, 2), characters(text, 9, 2)};
}

}  // namespace tavimo::core
