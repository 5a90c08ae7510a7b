#pragma once
// The operating system as the program needs it: the date, its own path, opening documents.

#include "platform/runtime.h"

namespace tavimo::platform::qt {

class HostSystem : public System {
 public:
  std::string localDateText() override;
  std::string executablePath() override;
  // Checks the file itself, asks xdg-mime for the viewer set for the type and starts that
  // viewer's desktop entry detached. The type is the caller's: nothing here looks into the file, so
  // no helper such as file(1) is needed. Without xdg-mime there is no viewer.
  bool openDocument(const std::string& path, const std::string& type) override;
};

}  // namespace tavimo::platform::qt
