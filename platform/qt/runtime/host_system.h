#pragma once
// The operating system as the program needs it: the date, its own path, opening documents.

#include "platform/runtime.h"

namespace tavimo::platform::qt {

class HostSystem : public System {
 public:
  std::string localDateText() override;
  std::string executablePath() override;
  // In the viewer registered for the type (openInViewer).
  bool openDocument(const std::string& path, const std::string& type) override;
};

}  // namespace tavimo::platform::qt
