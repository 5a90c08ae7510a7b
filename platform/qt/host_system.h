#pragma once
// The operating system as the program needs it: the date, its own path, opening documents.

#include "platform/runtime.h"

namespace tavimo::platform::qt {

class HostSystem : public System {
 public:
  std::string localDateText() override;
  std::string executablePath() override;
  // Checks the file itself (Qt reports success for a missing file) and hands it to xdg-open.
  void openDocument(const std::string& path) override;
};

}  // namespace tavimo::platform::qt
