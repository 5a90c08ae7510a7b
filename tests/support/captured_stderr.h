#pragma once
// What a piece of a test writes on standard error (descriptor 2), caught in a file.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_folder.h"

namespace tavimo::testing {

// Runs `step` with standard error going to a file of its own and returns what was written there,
// standard error back as it was, also when `step` throws (the exception goes on).
inline std::string capturedStderr(const std::function<void()>& step) {
  const std::filesystem::path folder = makeTempFolder("stderr");
  const std::string path = (folder / "stderr").string();
  std::fflush(stderr);
  const int saved = ::dup(2);
  std::FILE* file = std::fopen(path.c_str(), "w");
  ::dup2(::fileno(file), 2);
  const auto restore = [&] {
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
  };
  try {
    step();
  } catch (...) {
    restore();
    std::filesystem::remove_all(folder);
    throw;
  }
  restore();
  std::string out = readBytes(path);
  std::filesystem::remove_all(folder);
  return out;
}

}  // namespace tavimo::testing
