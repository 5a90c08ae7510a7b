#pragma once
// A file's inode flags, the ones chattr sets (nodump, noatime, sync, no copy on write and the
// like), read and set through FS_IOC_GETFLAGS and FS_IOC_SETFLAGS. A save's new file has to carry
// the old file's, or the replacement would drop them.

#include <string>

namespace tavimo::platform {

// The two ioctls, or a stand-in for them.
class InodeFlags {
 public:
  virtual ~InodeFlags() = default;
  // 0 with the flags of the open file in `flags`, or the errno.
  virtual int get(int fd, unsigned& flags) = 0;
  // 0, or the errno.
  virtual int set(int fd, unsigned flags) = 0;
};

// The ioctls themselves.
InodeFlags& systemInodeFlags();

// Gives the new, still empty file `made` the flags of `old` that chattr sets, and keeps those the
// file system keeps for itself (extents, inline data). Nothing to do when they match already, or
// when the file system keeps no flags. Throws ReplacementRefused when they cannot be given (a
// user without the right, a file system that does not take one) or forbid a replacement
// (immutable, append only).
void keepInodeFlags(InodeFlags& flags, int old, const std::string& oldPath, int made,
                    const std::string& madePath);

}  // namespace tavimo::platform
