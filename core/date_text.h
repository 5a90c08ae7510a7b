#pragma once
// The system's date text, ten characters such as 2024/03/10: characters 1-4, 6-7 and 9-10 are the
// year, the month and the day.

#include <string_view>

namespace tavimo::core {

struct DateTextParts {
  std::string_view year, month, day;  // a part the text is too short for is cut or empty
};

// The parts of a date text, which must outlive them.
DateTextParts splitDateText(std::string_view text);

}  // namespace tavimo::core
