#include "platform/posix/runtime_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tavimo::platform {

namespace {

// Removes the folder's entries (files, links, empty folders) and then the folder; what cannot be
// removed stays.
void removeFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    if (DIR* dir = ::fdopendir(fd)) {
      std::vector<std::string> names;
      while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      for (const auto& name : names)
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) != 0)
          ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR);
      ::closedir(dir);
    } else {
      ::close(fd);
    }
  }
  ::rmdir(path.c_str());
}

}  // namespace

bool usableRuntimeFolder(const char* path) {
  if (!path || path[0] != '/') return false;
  struct stat info {};
  return ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 0777) == 0700;
}

PrivateRuntimeFolder::PrivateRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (usableRuntimeFolder(set)) return;
  if (set) previous_ = set;
  const char* temp = std::getenv("TMPDIR");
  std::string pattern = temp && temp[0] == '/' ? temp : "/tmp";
  pattern += "/tavimo-runtime-XXXXXX";
  if (!::mkdtemp(pattern.data())) return;  // mkdtemp makes it 0700
  if (::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1) != 0) {
    ::rmdir(pattern.c_str());
    return;
  }
  made_ = pattern;
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
  if (made_.empty()) return;
  removeFolder(made_);
  if (previous_)
    ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace tavimo::platform
