// Files through the POSIX calls (and Linux's fallocate, extended attributes and inode flags).

#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "platform/errors.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/inode_flags.h"
#include "platform/posix/own_links.h"

namespace tavimo::platform {

namespace {

constexpr std::size_t kChunkSize = 65536;
constexpr int kRandomLetters = 12;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string reason(std::string_view step, const std::string& path, int error) {
  return std::string(step) + " " + path + ": " + std::strerror(error);
}

[[noreturn]] void fail(std::string_view step, const std::string& path, int error) {
  throw RuntimeError(reason(step, path, error));
}

[[noreturn]] void refuse(std::string_view step, const std::string& path, int error) {
  throw ReplacementRefused(reason(step, path, error));
}

// Where the last slash is: the folder part of "dir/name" is "dir/", of "name" nothing.
std::string::size_type nameStart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string folderOf(const std::string& path) {
  const auto start = nameStart(path);
  if (start == 0) return ".";
  if (start == 1) return "/";
  return path.substr(0, start - 1);
}

// The hidden names of a save's new files start with this: ".tavimo.dat.new-".
std::string newNamePrefix(const std::string& target) {
  return "." + target.substr(nameStart(target)) + ".new-";
}

// A hidden name beside the target with a random part: ".tavimo.dat.new-k3x9q0a7zb2m".
std::string newName(const std::string& target, std::mt19937_64& random) {
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = target.substr(0, nameStart(target)) + newNamePrefix(target);
  for (int i = 0; i < kRandomLetters; ++i) name += kLetters[pick(random)];
  return name;
}

bool isNewName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kRandomLetters || name.substr(0, prefix.size()) != prefix)
    return false;
  for (const char c : name.substr(prefix.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Opens an existing regular file for reading. Non-blocking only so that a FIFO in the file's
// place cannot hang the open.
int openForReading(const std::string& path) {
  const int fd = openThroughOwnLinks(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) fail("open", path, errno);
  struct stat info {};
  const int error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
  if (error != 0) {
    ::close(fd);
    fail(error == EINVAL ? "read" : "stat", path, error);
  }
  return fd;
}

// A leftover is removed only when no save holds its lock and its name still names the file
// that was opened: a save that creates a file under the same name meanwhile keeps it.
void removeIfAbandoned(int folder, const char* name) {
  const Descriptor fd(
      ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return;
  struct stat opened {
  }, named{};
  if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) return;
  ::unlinkat(folder, name, 0);
}

// The whole of a list or a value of extended attributes, asked for its size first; asked again
// should it grow in between. -1 with errno on a failure.
ssize_t readSized(std::string& out, const std::function<ssize_t(char*, std::size_t)>& get) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return -1;
    out.resize(static_cast<std::size_t>(size));
    const ssize_t n = get(out.data(), out.size());
    if (n >= 0) {
      out.resize(static_cast<std::size_t>(n));
      return n;
    }
    if (errno != ERANGE) return -1;
  }
  errno = ERANGE;
  return -1;
}

// The names in a list from listxattr; none where the file system keeps no attributes.
std::set<std::string> attributeNames(const std::function<ssize_t(char*, std::size_t)>& list,
                                     const std::string& path) {
  std::string names;
  if (readSized(names, list) < 0) {
    if (errno == ENOTSUP) return {};
    refuse("list the extended attributes of", path, errno);
  }
  std::set<std::string> out;
  for (std::size_t at = 0; at < names.size();) {
    const auto end = names.find('\0', at);
    const auto stop = end == std::string::npos ? names.size() : end;
    if (stop > at) out.insert(names.substr(at, stop - at));
    at = stop + 1;
  }
  return out;
}

// The new file gets exactly the old file's extended attributes, access ACLs among them: those
// it got from its folder (a default ACL) and the old file lacks are taken away.
void copyAttributes(const std::string& target, const OutputFile& file) {
  const int fd = file.handle;
  const auto oldNames = attributeNames(
      [&](char* buffer, std::size_t size) { return ::llistxattr(target.c_str(), buffer, size); },
      target);
  for (const auto& name : oldNames) {
    std::string value;
    if (readSized(value, [&](char* buffer, std::size_t size) {
          return ::lgetxattr(target.c_str(), name.c_str(), buffer, size);
        }) < 0) {
      if (errno == ENODATA) continue;  // removed in the meantime
      refuse("read the extended attribute " + name + " of", target, errno);
    }
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
      refuse("set the extended attribute " + name + " of", file.path, errno);
  }
  const auto newNames = attributeNames(
      [&](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); }, file.path);
  for (const auto& name : newNames)
    if (!oldNames.count(name) && ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
      refuse("remove the extended attribute " + name + " of", file.path, errno);
}

bool isRegular(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// A new file takes on the old file's owner and group as soon as it is made, so that what a save
// killed on the way leaves (root's save in a user's folder) is the owner's to remove; and its
// inode flags while it is empty (no copy on write can be set only then).
void takeOwnerAndFlags(InodeFlags& flags, int fd, const std::string& path,
                       const std::string& target, const struct stat& old) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) fail("stat", path, errno);
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0)
    refuse("give the owner and group of " + target + " to", path, errno);
  const Descriptor oldFile(
      ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (oldFile.get() < 0) refuse("open", target, errno);
  keepInodeFlags(flags, oldFile.get(), target, fd, path);
}

// The file at `target` that a save's new file is to replace, when there is one. A rename would
// put a regular file in the place of a device or FIFO, give the file a new name while its other
// names keep the old records, or fail on a file mounted on its own: these are refused.
std::optional<struct stat> replaceableFile(const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) fail("stat", target, errno);
    return std::nullopt;
  }
  if (!S_ISREG(old.st_mode)) refuse("replace", target, EINVAL);
  if (old.st_nlink > 1) refuse("replace a file with another name,", target, EMLINK);
  struct stat above {};
  if (::stat(folderOf(target).c_str(), &above) == 0 && above.st_dev != old.st_dev)
    refuse("replace a mount point,", target, EBUSY);
  return old;
}

// How many times a new file is made again under another name, after the first.
constexpr int kMoreTries = 100;

// A new file as just opened: without a name (O_TMPFILE), or as `name` in the folder `at`.
struct OpenedNew {
  int fd = -1;
  bool unnamed = false;
  int at = AT_FDCWD;
  std::string name;
};

// Opens a new file in `folder` (relative to `at`) without a name while `tryUnnamed`, else as
// `name`. fd is -1, with errno, on a failure.
OpenedNew openNew(int at, const std::string& folder, const std::string& name, mode_t mode,
                  bool& tryUnnamed) {
  if (tryUnnamed) {
    const int fd = ::openat(at, folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) return {fd, true, at, name};
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return {-1, false, at, name};
    // A file system (or a kernel) without O_TMPFILE: as on one, from now on.
    tryUnnamed = false;
  }
  // O_EXCL: a name that exists, a symbolic link included, is never opened.
  const int fd =
      ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
  return {fd, false, at, name};
}

// A new file that could not be made. Where it was to replace a file, a folder this user may not
// write (or a name too long for it) refuses the replacement rather than failing the save.
[[noreturn]] void failToCreate(const std::string& path, int error, bool replacing) {
  if (replacing && (error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG))
    refuse("create", path, error);
  fail("create", path, error);
}

// Closes a new file that will not be used and removes its name.
void discard(const OpenedNew& file) {
  ::close(file.fd);
  if (!file.unnamed) ::unlinkat(file.at, file.name.c_str(), 0);
}

// The lock tells a cleaner that this file is being written. A cleaner that took the file between
// the open and the lock has removed it or is about to: the file is then discarded, and false
// asks for another under a new name. (A file without a name no cleaner can see.)
bool lockAgainstCleaners(const OpenedNew& file) {
  if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return true;
  discard(file);
  return false;
}

// Whether a new file with a name still has it once locked; when not, it is closed.
bool stillNamed(const OpenedNew& file) {
  struct stat made {};
  if (::fstat(file.fd, &made) == 0 && (file.unnamed || made.st_nlink != 0)) return true;
  ::close(file.fd);
  return false;
}

// The new file as the save writes it. A second descriptor holds the lock once the file is closed
// for writing, until the rename; it also keeps a file without a name until it is linked in. A
// new file made in an open folder keeps a copy of that folder's descriptor.
OutputFile keptOpen(const OpenedNew& file, const std::string& path, int folder) {
  const int lock = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
  const int folderCopy = folder >= 0 ? ::fcntl(folder, F_DUPFD_CLOEXEC, 0) : -1;
  if (lock < 0 || (folder >= 0 && folderCopy < 0)) {
    const int error = errno;
    if (lock >= 0) ::close(lock);
    if (folderCopy >= 0) ::close(folderCopy);
    discard(file);
    fail("lock", path, error);
  }
  return {path, file.fd, lock, file.unnamed, folderCopy};
}

// Lets go of a new file's lock: a cleaner may take it for a leftover from now on.
void release(OutputFile& file) {
  if (file.lock >= 0) ::close(file.lock);
  file.lock = -1;
  if (file.folder >= 0) ::close(file.folder);
  file.folder = -1;
}

// The name of a new file in the folder it was made in: relative to that folder when it was
// opened, its path otherwise.
std::pair<int, std::string> placeOf(const OutputFile& file, const std::string& path) {
  if (file.folder >= 0) return {file.folder, path.substr(nameStart(path))};
  return {AT_FDCWD, path};
}

// Gives a new file made without a name its name (another, should one be there meanwhile).
void linkIn(OutputFile& file) {
  if (!file.unnamed) return;
  const std::string self = "/proc/self/fd/" + std::to_string(file.lock);
  std::mt19937_64 random(std::random_device{}());
  const std::string prefix = file.path.substr(0, file.path.size() - kRandomLetters);
  for (int attempt = 0;; ++attempt) {
    const auto [at, name] = placeOf(file, file.path);
    if (::linkat(AT_FDCWD, self.c_str(), at, name.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
    if (errno != EEXIST || attempt >= kMoreTries) fail("link in", file.path, errno);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    file.path = prefix;
    for (int i = 0; i < kRandomLetters; ++i) file.path += kLetters[pick(random)];
  }
  file.unnamed = false;
}

}  // namespace

PosixFiles::PosixFiles(InodeFlags& inodeFlags, std::string program)
    : inodeFlags_(inodeFlags), program_(std::move(program)) {}

std::string PosixFiles::resolveLinks(const std::string& path) {
  const FollowedPath followed = followOwnLinks(path);
  // A link to no file: the save then fails or replaces the link as it is.
  return followed.link && followed.whole ? followed.path : path;
}

void PosixFiles::readChunks(const std::string& path,
                            const std::function<bool(std::string_view chunk)>& consume) {
  const Descriptor fd(openForReading(path));
  const auto buffer = std::make_unique<char[]>(kChunkSize);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.get(), kChunkSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", path, errno);
    if (n == 0 || !consume({buffer.get(), static_cast<std::size_t>(n)})) return;
  }
}

bool PosixFiles::mayWrite(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // access(2) answers for this user, ACLs and read-only mounts included, but lets root write
  // anything; the bits keep a file shipped read-only from being taken for root's own.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool PosixFiles::exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

namespace {

// The home folder in the password entry of `user`; empty without one.
std::string passwordHome(uid_t user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return found->pw_dir;
  return "";
}

// This user's home folder: $HOME, else the password entry's.
std::string ownHome() {
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
  return passwordHome(::geteuid());
}

// `inHome` (such as "/.local/state") in the home folder `home`; empty without a home folder.
std::string inHomeFolder(std::string home, const std::string& inHome) {
  if (home.empty()) return "";
  if (home.size() > 1 && home.back() == '/') home.pop_back();
  return (home == "/" ? "" : home) + inHome;
}

// $variable when it is an absolute path, otherwise `inHome` in the home folder; empty without a
// home folder.
std::string userFolder(const char* variable, const std::string& inHome) {
  const char* set = std::getenv(variable);
  if (set && set[0] == '/') return set;  // a relative one is to be ignored
  return inHomeFolder(ownHome(), inHome);
}

constexpr const char* kStateInHome = "/.local/state";

}  // namespace

std::string PosixFiles::userDataHome() {
  return userFolder("XDG_DATA_HOME", "/.local/share");
}

std::string PosixFiles::userStateHome() {
  return userFolder("XDG_STATE_HOME", kStateInHome);
}

std::vector<StateHome> PosixFiles::stateHomesFor(const std::string& target) {
  std::vector<StateHome> homes;
  const uid_t me = ::geteuid();
  // Root writing a user's file: the journal goes where that user's next start looks (root cannot
  // know the user's $XDG_STATE_HOME; the user's start looks in ~/.local/state too).
  const auto stateOf = [&](uid_t user) {
    return inHomeFolder(homeOf_ ? homeOf_(user) : passwordHome(user), kStateInHome);
  };
  struct stat info {};
  if (me == 0 && ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid != 0) {
    const std::string home = stateOf(info.st_uid);
    if (!home.empty()) homes.push_back({home, info.st_uid});
  }
  const std::string own = userStateHome();
  if (!own.empty()) homes.push_back({own, std::nullopt});
  // Where root leaves this user's journals, when $XDG_STATE_HOME (or $HOME) names another folder.
  const std::string left = me == 0 ? "" : stateOf(me);
  if (!left.empty() && left != own) homes.push_back({left, std::nullopt});
  return homes;
}

void PosixFiles::makeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
    fail("make the folder", part, errno);
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) fail("make the folder", folder, errno);
  if (!S_ISDIR(st.st_mode)) fail("make the folder", folder, ENOTDIR);
}

void PosixFiles::checkWritable(const std::string& path) {
  const Descriptor fd(openThroughOwnLinks(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0 && errno != ENOENT) fail("open for writing", path, errno);
}

void PosixFiles::removeLeftovers(const std::string& target) {
  const std::string folder = folderOf(target);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("open", folder, errno);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
  if (!dir) {
    const int error = errno;
    ::close(fd);
    fail("read", folder, error);
  }
  const std::string prefix = newNamePrefix(target);
  std::vector<std::string> leftovers;  // the folder is read whole before anything is removed
  while (const dirent* entry = ::readdir(dir.get()))
    if (isNewName(entry->d_name, prefix)) leftovers.emplace_back(entry->d_name);
  for (const auto& name : leftovers) removeIfAbandoned(::dirfd(dir.get()), name.c_str());
}

OutputFile PosixFiles::createNew(const std::string& target) {
  return makeNew(target, false, -1);
}

OutputFile PosixFiles::makeNew(const std::string& target, bool isPrivate, int folder) {
  // A private file is the program's own: it takes nothing from a file at its place.
  const std::optional<struct stat> old = isPrivate ? std::nullopt : replaceableFile(target);
  const bool exists = old.has_value();
  // Until it gets the old file's permissions, the new file is its owner's alone (the old file's
  // owner, from takeOwnerAndFlags on).
  const mode_t mode = isPrivate || exists ? 0600 : 0666;
  const int at = folder >= 0 ? folder : AT_FDCWD;
  const std::string here = folder >= 0 ? "." : folderOf(target);
  // Made without a name, the file is nobody's leftover until the rename links it in, by then
  // with its owner, permissions and bytes; where /proc is missing it could not be linked in.
  bool tryUnnamed = unnamedNewFiles_ && ::access("/proc/self/fd", X_OK) == 0;

  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0;; ++attempt) {
    const bool mayRetry = attempt < kMoreTries;
    const std::string path = newName(target, random);
    const std::string name = folder >= 0 ? path.substr(nameStart(path)) : path;
    const OpenedNew opened = openNew(at, here, name, mode, tryUnnamed);
    if (opened.fd < 0) {
      const int error = errno;
      if (error == EEXIST && mayRetry) continue;
      failToCreate(path, error, exists);
    }
    if (!lockAgainstCleaners(opened)) {
      if (mayRetry) continue;
      fail("lock", path, EWOULDBLOCK);
    }
    if (!stillNamed(opened)) {
      if (mayRetry) continue;
      fail("create", path, ENOENT);
    }
    OutputFile file = keptOpen(opened, path, folder);
    if (exists) {
      try {
        takeOwnerAndFlags(inodeFlags_, file.handle, path, target, *old);
      } catch (const RuntimeError&) {
        ::close(file.lock);
        discard(opened);
        throw;
      }
    }
    return file;
  }
}

void PosixFiles::keepIdentity(OutputFile& file, const std::string& target) {
  struct stat old {
  }, now{};
  if (::stat(target.c_str(), &old) != 0) {
    if (errno == ENOENT) return;  // nothing to keep: the save makes the file
    fail("stat", target, errno);
  }
  if (::fstat(file.handle, &now) != 0) fail("stat", file.path, errno);
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(file.handle, old.st_uid, old.st_gid) != 0)
    refuse("give the owner and group of " + target + " to", file.path, errno);
  copyAttributes(target, file);
  if (::fchmod(file.handle, old.st_mode & 07777) != 0)
    refuse("set the permissions of", file.path, errno);
  // The system may drop a bit without an error (set-group-ID for a group the user is not in).
  if (::fstat(file.handle, &now) != 0) fail("stat", file.path, errno);
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid ||
      (now.st_mode & 07777) != (old.st_mode & 07777))
    refuse("give the identity of " + target + " to", file.path, EPERM);
}

OutputFile PosixFiles::openInPlace(const std::string& target, std::uint64_t length) {
  // Non-blocking only so that a FIFO cannot hang the open; writes wait as usual.
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) fail("open for writing", target, errno);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // The blocks reserved, the file's size unchanged: a full disk shows now, not halfway through.
  if (length > 0 && isRegular(fd) &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    const int error = errno;
    ::close(fd);
    fail("reserve room in", target, error);
  }
  return {target, fd, -1};
}

void PosixFiles::write(OutputFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(file.handle, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", file.path, errno);
    if (n == 0) fail("write", file.path, ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PosixFiles::truncate(OutputFile& file, std::uint64_t length) {
  // A device or FIFO written in place has no length to cut.
  if (isRegular(file.handle) && ::ftruncate(file.handle, static_cast<off_t>(length)) != 0)
    fail("cut", file.path, errno);
}

void PosixFiles::flush(OutputFile& file) {
  if (::fsync(file.handle) != 0 && !(errno == EINVAL && !isRegular(file.handle)))
    fail("flush", file.path, errno);
}

void PosixFiles::close(OutputFile& file) {
  // On Linux the descriptor is gone even when close reports an error: never close it twice.
  const int fd = file.handle;
  file.handle = -1;
  if (::close(fd) != 0 && errno != EINTR) fail("close", file.path, errno);
}

void PosixFiles::rename(OutputFile& file, const std::string& to) {
  linkIn(file);
  const auto [fromAt, from] = placeOf(file, file.path);
  const auto [toAt, toName] = placeOf(file, to);
  if (::renameat(fromAt, from.c_str(), toAt, toName.c_str()) != 0) {
    // A file mounted on its own (a bind mount from the same file system) cannot be renamed over.
    if (errno == EBUSY || errno == EXDEV) refuse("rename " + file.path + " to", to, errno);
    fail("rename " + file.path + " to", to, errno);
  }
  release(file);
}

bool PosixFiles::renameNew(OutputFile& file, const std::string& to) {
  if (file.unnamed) {
    // A link never replaces a name: the file gets `to` only when nothing is there.
    const std::string self = "/proc/self/fd/" + std::to_string(file.lock);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) return false;
      fail("link in " + file.path + " as", to, errno);
    }
    file.unnamed = false;
    release(file);
    return true;
  }
  // A hard link cannot replace a name either, and serves where renameat2 does not.
  int result = ::renameat2(AT_FDCWD, file.path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  const bool noRenameat2 = result != 0 && (errno == EINVAL || errno == ENOSYS);
  if (noRenameat2) result = ::link(file.path.c_str(), to.c_str());
  if (result != 0) {
    if (errno == EEXIST) return false;
    fail("rename " + file.path + " to", to, errno);
  }
  if (noRenameat2) ::unlink(file.path.c_str());
  release(file);
  return true;
}

void PosixFiles::remove(OutputFile& file) {
  if (file.handle >= 0) ::close(file.handle);
  file.handle = -1;
  // A file without a name is gone with its last descriptor.
  const auto [at, name] = placeOf(file, file.path);
  const int error = !file.unnamed && ::unlinkat(at, name.c_str(), 0) != 0 ? errno : 0;
  release(file);
  if (error != 0) fail("remove", file.path, error);
}

void PosixFiles::flushFolder(const std::string& path) {
  const std::string folder = folderOf(path);
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) fail("open", folder, errno);
  if (::fsync(fd.get()) != 0) fail("flush", folder, errno);
}

}  // namespace tavimo::platform
