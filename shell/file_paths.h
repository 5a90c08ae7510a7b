#pragma once
// The two files beside the executable, named after it.

#include <string>
#include <string_view>

namespace tavimo::shell {

// The executable's path without its last six characters, whatever they are: /x/tavimo32.exe
// gives /x/tavimo. A path of six characters or fewer gives the empty text.
std::string basePath(std::string_view executablePath);

struct FilePaths {
  std::string data;       // base path + ".dat"
  std::string help;       // base path + ".chm"
  std::string helpPages;  // base path + "-help/index.htm": the same help as plain HTML pages
};
FilePaths filePaths(std::string_view executablePath);

}  // namespace tavimo::shell
