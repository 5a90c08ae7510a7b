#pragma once
// Outputs for the tool's tests: every path is a device, and what reaches each way is kept.
// /dev/full fails as the real one does.

#include <map>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/save/write_output.h"

namespace tavimo::testing {

class DeviceOutputs : public platform::Outputs {
 public:
  std::map<std::string, std::string> written;
  std::string standardOutput;
  bool terminal = false;  // standard output is a terminal
  platform::PathNode examine(const std::string&) override {
    return {platform::NodeKind::Special, false};
  }
  void writeInPlace(const std::string& path, std::string_view bytes) override {
    if (path == "/dev/full") throw platform::RuntimeError("write /dev/full: No space left");
    written[path] = bytes;
  }
  void writeStandardOutput(std::string_view bytes) override { standardOutput += bytes; }
  bool standardOutputIsTerminal() override { return terminal; }
};

}  // namespace tavimo::testing
