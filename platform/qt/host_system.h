#pragma once
// The operating system as the program needs it: the date, its own path, opening documents.

#include "platform/runtime.h"

namespace tavimo::platform::qt {

class HostSystem : public System {
 public:
  std::string localDateText() override;
  std::string executablePath() override;
  // Checks the file itself (Qt reports success for a missing file) and that a viewer is set for
  // its type (xdg-open reports nothing when none is), then hands it to xdg-open. An HTML page
  // also opens in the browser xdg-open falls back to.
  void openDocument(const std::string& path) override;
};

}  // namespace tavimo::platform::qt
