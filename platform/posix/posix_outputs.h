#pragma once
// The outputs that are no regular file, through the POSIX calls.

#include "platform/save/write_output.h"

namespace tavimo::platform {

class PosixOutputs final : public Outputs {
 public:
  // Notes whether standard output is open for writing now, before any file the program opens
  // could take its descriptor.
  PosixOutputs();

  PathNode examine(const std::string& path) override;
  void writeInPlace(const std::string& path, std::string_view bytes) override;
  // Standard output redirected to a regular file is cut back to where it was on a failure.
  void writeStandardOutput(std::string_view bytes) override;
  bool standardOutputIsTerminal() override;

 private:
  int standardOutputError_ = 0;  // the errno that makes standard output unusable, or 0
};

}  // namespace tavimo::platform
