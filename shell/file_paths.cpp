#include "shell/file_paths.h"

namespace tavimo::shell {

std::string basePath(std::string_view path) {
  // Characters, not bytes: step back over six UTF-8 lead bytes.
  size_t end = path.size();
  for (int removed = 0; removed < 6 && end > 0; ++removed) {
    do {
      --end;
    } while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80);
  }
  return std::string(path.substr(0, end));
}

FilePaths filePaths(std::string_view executablePath) {
  const std::string base = basePath(executablePath);
  return {base + ".dat", base + ".chm", base + "-help/index.htm"};
}

}  // namespace tavimo::shell
