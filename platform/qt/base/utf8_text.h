#pragma once
// The program's texts are UTF-8 (std::string, std::string_view): as Qt's strings.

#include <QString>
#include <string_view>

namespace tavimo::platform::qt {

inline QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tavimo::platform::qt
