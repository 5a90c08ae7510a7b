// The inode flags of a save's new file.

#include "platform/posix/inode_flags.h"

#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace tavimo::platform {

namespace {

// The flags chattr sets on a file. The others are the file system's own record of the file.
constexpr unsigned kChattrFlags =
    FS_FL_USER_MODIFIABLE | FS_JOURNAL_DATA_FL | FS_NOCOMP_FL | FS_NOCOW_FL | FS_DAX_FL;
// A file with these may be neither replaced nor cut; a new file could not take them on faithfully.
constexpr unsigned kForbidReplacing = FS_IMMUTABLE_FL | FS_APPEND_FL;

// The errors of a file system that keeps no flags.
bool noFlagsHere(int error) {
  return error == ENOTTY || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

class SystemInodeFlags final : public InodeFlags {
 public:
  int get(int fd, unsigned& flags) override {
    int value = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &value) != 0) return errno;
    flags = static_cast<unsigned>(value);
    return 0;
  }
  int set(int fd, unsigned flags) override {
    int value = static_cast<int>(flags);
    return ::ioctl(fd, FS_IOC_SETFLAGS, &value) != 0 ? errno : 0;
  }
};

[[noreturn]] void refuse(const std::string& oldPath, const std::string& madePath, int error) {
  throw ReplacementRefused("give the inode flags of " + oldPath + " to " + madePath + ": " +
                           std::strerror(error));
}

}  // namespace

InodeFlags& systemInodeFlags() {
  static SystemInodeFlags flags;
  return flags;
}

void keepInodeFlags(InodeFlags& flags, int old, const std::string& oldPath, int made,
                    const std::string& madePath) {
  unsigned oldFlags = 0, madeFlags = 0;
  if (const int error = flags.get(old, oldFlags); error != 0) {
    if (noFlagsHere(error)) return;
    refuse(oldPath, madePath, error);
  }
  const unsigned wanted = oldFlags & kChattrFlags;
  if (const int error = flags.get(made, madeFlags); error != 0) {
    if (noFlagsHere(error) && wanted == 0) return;
    refuse(oldPath, madePath, error);
  }
  // Flags the new file got from its folder and the old file lacks are taken away too.
  if ((madeFlags & kChattrFlags) == wanted) return;
  if (wanted & kForbidReplacing) refuse(oldPath, madePath, EPERM);
  if (const int error = flags.set(made, (madeFlags & ~kChattrFlags) | wanted); error != 0)
    refuse(oldPath, madePath, error);
  // A file system may take the call and drop a flag it does not keep.
  if (flags.get(made, madeFlags) != 0 || (madeFlags & kChattrFlags) != wanted)
    refuse(oldPath, madePath, EOPNOTSUPP);
}

}  // namespace tavimo::platform
