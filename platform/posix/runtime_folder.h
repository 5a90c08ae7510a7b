#pragma once
// A runtime folder for a program started outside a desktop session (a script, a build, su or
// sudo), where XDG_RUNTIME_DIR is not set or names no folder the toolkit may use.

#include <optional>
#include <string>

namespace tavimo::platform {

// Whether XDG_RUNTIME_DIR names a usable runtime folder: an absolute path to a folder (no
// symbolic link) of the effective user, with the mode 0700.
bool usableRuntimeFolder(const char* path);

// While it lives, XDG_RUNTIME_DIR names a usable folder: the one set, or else a new private one
// (0700, in TMPDIR or /tmp) that the destructor removes with what was put in it, and then sets
// XDG_RUNTIME_DIR back. When none can be made, the environment is left as it is.
class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder();
  ~PrivateRuntimeFolder();
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  // The folder made, or empty when the one set was kept (or none could be made).
  const std::string& made() const { return made_; }

 private:
  std::string made_;
  std::optional<std::string> previous_;
};

}  // namespace tavimo::platform
