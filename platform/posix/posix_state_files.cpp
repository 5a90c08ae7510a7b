// The files seam's calls for the journal of a write in place (platform/save/in_place_journal.h)
// and for two copies of the program on one file: the program's own files in the user's state
// folder, trusted only in a folder of the user's own; which file a path leads to; the lock.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/own_links.h"
#include "platform/posix/posix_files.h"

namespace tavimo::platform {

namespace {

[[noreturn]] void fail(std::string_view step, const std::string& path, int error) {
  throw RuntimeError(std::string(step) + " " + path + ": " + std::strerror(error));
}

std::string folderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string namePart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int64_t nanoseconds(const statx_timestamp& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The user a state folder and its files must belong to: this user, or the owner of a file root
// writes (no other user may keep state for someone else).
uid_t ownerOf(StateOwner owner) {
  const uid_t me = ::geteuid();
  return owner && me == 0 ? static_cast<uid_t>(*owner) : me;
}

// Why the file or folder `info` is not one to trust as the program's own of `owner`'s; empty when
// it is: that user's, and no one else may write it (an ACL that lets another user write shows in
// the group bits, as its mask).
std::string untrusted(const struct stat& info, const char* what, uid_t owner) {
  if (info.st_uid != owner)
    return std::string(what) + " of " + userName(info.st_uid) + "'s, not of " + userName(owner) +
           "'s";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::string(what) + " others may write";
  return "";
}

// The folder opened, when it is a folder of `owner`'s that no one else may write; -1 with an
// empty `why` when nothing is there, -1 with `why` when something else is.
int openTrustedFolder(const std::string& folder, uid_t owner, std::string& why) {
  why.clear();
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno != ENOENT) why = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    why = std::strerror(errno);
    return -1;
  }
  why = untrusted(info, "a folder", owner);
  return why.empty() ? fd.release() : -1;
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

FileState PosixFiles::fileState(const std::string& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME,
              &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    fail("stat", path, errno);
  }
  FileState state;
  FileIdentity& id = state.identity;
  id.device = ::makedev(info.stx_dev_major, info.stx_dev_minor);
  id.inode = info.stx_ino;
  id.regular = S_ISREG(info.stx_mode);
  if ((info.stx_mask & STATX_BTIME) != 0) {
    id.hasBirth = true;
    id.birth = nanoseconds(info.stx_btime);
  }
  if (id.regular) {
    // The generation is asked of the file itself, and kept only when it is the one stat saw.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    long generation = 0;
    if (fd.get() >= 0 && ::fstat(fd.get(), &opened) == 0 && opened.st_ino == id.inode &&
        opened.st_dev == id.device && ::ioctl(fd.get(), FS_IOC_GETVERSION, &generation) == 0) {
      id.hasGeneration = true;
      id.generation = static_cast<std::uint32_t>(generation);
    }
  }
  state.size = info.stx_size;
  state.changed = nanoseconds(info.stx_ctime);
  return state;
}

void PosixFiles::makeStateFolder(const std::string& folder, StateOwner stateOwner) {
  const uid_t owner = ownerOf(stateOwner);
  // The missing folders are made one by one, each only inside a folder of the owner's (a state
  // home inside another user's home, as sudo -E leaves it, gets no folder of root's), in the
  // folder as opened, so that no link swapped in meanwhile leads the new folder elsewhere.
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    struct stat info {};
    if (::stat(part.c_str(), &info) == 0) continue;
    if (errno != ENOENT) fail("make the folder", part, errno);
    const std::string parent = folderPart(part);
    const Descriptor above(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat aboveInfo {};
    if (above.get() < 0 || ::fstat(above.get(), &aboveInfo) != 0)
      fail("make the folder", part, errno);
    if (aboveInfo.st_uid != owner) {
      const std::string why = "inside a folder of " + userName(aboveInfo.st_uid) + "'s";
      notice(part + " is not made: " + why);
      throw RuntimeError("make the folder " + part + ": " + why);
    }
    const std::string name = namePart(part);
    if (::mkdirat(above.get(), name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      fail("make the folder", part, errno);
    }
    if (owner != ::geteuid() &&
        ::fchownat(above.get(), name.c_str(), owner, aboveInfo.st_gid, AT_SYMLINK_NOFOLLOW) != 0)
      fail("give its owner to the folder", part, errno);
  }
  std::string why;
  const int fd = openTrustedFolder(folder, owner, why);
  if (fd < 0) {
    if (why.empty()) why = "not there";
    notice(folder + " is not used: " + why);
    throw RuntimeError("use the folder " + folder + ": " + why);
  }
  ::close(fd);
}

std::optional<std::string> PosixFiles::readOwnStateFile(const std::string& path,
                                                        std::uint64_t limit,
                                                        StateOwner stateOwner) {
  const uid_t owner = ownerOf(stateOwner);
  std::string why;
  const Descriptor folder(openTrustedFolder(folderPart(path), owner, why));
  if (folder.get() < 0) {
    if (!why.empty()) notice(folderPart(path) + " is not used: " + why);
    return std::nullopt;
  }
  // No link is followed, and nothing that could hang the open (a FIFO) is waited for.
  const Descriptor fd(::openat(folder.get(), namePart(path).c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    notice(path + " is not used: " + (errno == ELOOP ? "a symbolic link" : std::strerror(errno)));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail("stat", path, errno);
  why = S_ISREG(info.st_mode) ? untrusted(info, "a file", owner) : "not a regular file";
  if (!why.empty()) {
    notice(path + " is not used: " + why);
    return std::nullopt;
  }
  // Bounded before anything is allocated: the size on the disk may be anything.
  std::string out(std::min<std::uint64_t>(limit, static_cast<std::uint64_t>(info.st_size)), '\0');
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n =
        ::pread(fd.get(), out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", path, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return out;
}

OutputFile PosixFiles::createPrivate(const std::string& target, StateOwner stateOwner) {
  const uid_t owner = ownerOf(stateOwner);
  std::string why;
  const Descriptor folder(openTrustedFolder(folderPart(target), owner, why));
  if (folder.get() < 0) {
    if (why.empty()) why = std::strerror(ENOENT);
    notice(folderPart(target) + " is not used: " + why);
    throw RuntimeError("use the folder " + folderPart(target) + ": " + why);
  }
  OutputFile file = makeNew(target, true, folder.get());
  // Nothing is in it yet: whoever could open it meanwhile finds it empty.
  const auto refuse = [&](std::string_view step) {
    const int error = errno;
    try {
      remove(file);
    } catch (const RuntimeError&) {  // the first failure is the one to report
    }
    fail(step, file.path, error);
  };
  if (::fchmod(file.handle, 0600) != 0) refuse("set the permissions of");
  struct stat folderInfo {};
  if (owner != ::geteuid() && (::fstat(folder.get(), &folderInfo) != 0 ||
                               ::fchown(file.handle, owner, folderInfo.st_gid) != 0))
    refuse("give its owner to");
  return file;
}

void PosixFiles::removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("remove", path, errno);
}

FileLock PosixFiles::lockFile(const std::string& path) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + lockPatience_;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    Descriptor fd(openThroughOwnLinks(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return {};  // nothing to lock: the step that needs the file reports
    struct stat locked {};
    if (::fstat(fd.get(), &locked) != 0 || !S_ISREG(locked.st_mode)) return {};
    for (;;) {
      if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) break;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return {};  // a file system without locks
      if (Clock::now() >= deadline)
        throw RuntimeError("lock " + path + ": another copy of the program held it for " +
                           std::to_string(lockPatience_.count()) + " ms");
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    // A save that renamed its new file over the path meanwhile: the lock is on a file that has
    // gone from it, and the new one is to be locked.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
        named.st_ino == locked.st_ino)
      return {fd.release()};
  }
}

void PosixFiles::unlockFile(FileLock& lock) {
  if (lock.handle >= 0) ::close(lock.handle);
  lock.handle = -1;
}

void PosixFiles::notice(const std::string& text) {
  if (!noticed_.insert(text).second) return;
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace tavimo::platform
