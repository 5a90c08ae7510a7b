#pragma once
// Names of forms, controls and handlers are matched without regard to case: they are kept in
// capitals.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tavimo::platform {

inline std::string upperName(std::string_view name) {
  std::string u(name);
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return std::toupper(c); });
  return u;
}

}  // namespace tavimo::platform
