#pragma once
// Real files for the tests on the disk: a fresh temporary folder, a file's bytes, a folder's names.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tavimo::testing {

// A new empty folder tavimo-WHAT-XXXXXX under the system's temporary folder; empty on failure.
inline std::filesystem::path makeTempFolder(const std::string& what) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("tavimo-" + what + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    out.insert(entry.path().filename().string());
  return out;
}

}  // namespace tavimo::testing
