// The files seam's calls for the journal of a write in place (platform/save/in_place_journal.h):
// the program's own files in the user's state folder, and which file a path leads to.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/posix/posix_files.h"

namespace tavimo::platform {

namespace {

[[noreturn]] void fail(std::string_view step, const std::string& path, int error) {
  throw RuntimeError(std::string(step) + " " + path + ": " + std::strerror(error));
}

}  // namespace

std::string PosixFiles::absolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::vector<char> folder(4096);
  while (!::getcwd(folder.data(), folder.size())) {
    if (errno != ERANGE) fail("find the working folder for", path, errno);
    folder.resize(folder.size() * 2);
  }
  const std::string base(folder.data());
  return (base == "/" ? "" : base) + "/" + path;
}

FileIdentity PosixFiles::identify(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    fail("stat", path, errno);
  }
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          S_ISREG(info.st_mode)};
}

OutputFile PosixFiles::createPrivate(const std::string& target) {
  OutputFile file = createNew(target);
  // Nothing is in it yet: whoever could open it meanwhile finds it empty.
  if (::fchmod(file.handle, 0600) != 0) {
    const int error = errno;
    try {
      remove(file);
    } catch (const RuntimeError&) {  // the first failure is the one to report
    }
    fail("set the permissions of", file.path, error);
  }
  return file;
}

void PosixFiles::removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("remove", path, errno);
}

}  // namespace tavimo::platform
