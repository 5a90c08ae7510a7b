#pragma once
// A state folder of the tests' own: XDG_STATE_HOME names <a fresh temporary folder>/state, which
// is not made yet, while the object lives; the environment is set back afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace tavimo::testing {

class StateHome {
 public:
  StateHome() : base_(makeTempFolder("state")) {
    if (const char* set = std::getenv("XDG_STATE_HOME")) previous_ = set;
    ::setenv("XDG_STATE_HOME", folder().c_str(), 1);
  }
  ~StateHome() {
    if (previous_)
      ::setenv("XDG_STATE_HOME", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }
  StateHome(const StateHome&) = delete;
  StateHome& operator=(const StateHome&) = delete;

  const std::filesystem::path& base() const { return base_; }
  std::string folder() const { return (base_ / "state").string(); }

 private:
  std::filesystem::path base_;
  std::optional<std::string> previous_;
};

}  // namespace tavimo::testing
