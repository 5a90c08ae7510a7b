// Devices, FIFOs, sockets and standard output written where they are.

#include "platform/posix/posix_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/posix/own_links.h"

namespace tavimo::platform {

namespace {

[[noreturn]] void fail(std::string_view step, const std::string& path, int error) {
  throw RuntimeError(std::string(step) + " " + path + ": " + std::strerror(error));
}

NodeKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return NodeKind::Regular;
  if (S_ISDIR(mode)) return NodeKind::Folder;
  return NodeKind::Special;  // a character or block device, a FIFO, a socket
}

// Writes all bytes; a write that takes only some goes on with the rest, one that takes none or
// fails ends it. Returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int openForWriting(const std::string& path, int flags) {
  for (;;) {
    const int fd = openThroughOwnLinks(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | flags);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

}  // namespace

PosixOutputs::PosixOutputs() {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0)
    standardOutputError_ = errno;
  else if ((flags & O_ACCMODE) == O_RDONLY)
    standardOutputError_ = EBADF;
}

PathNode PosixOutputs::examine(const std::string& path) {
  followOwnLinks(path);  // throws at another user's link on the way
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {NodeKind::Missing, false};
    fail("stat", path, errno);
  }
  if (!S_ISLNK(info.st_mode)) return {kindOf(info.st_mode), false};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {NodeKind::Missing, true};
    fail("stat", path, errno);
  }
  return {kindOf(info.st_mode), true};
}

void PosixOutputs::writeInPlace(const std::string& path, std::string_view bytes) {
  // Never O_CREAT or O_TRUNC: what is there stays what it is. Non-blocking so that a device
  // cannot hang the open; a FIFO without a reader (ENXIO) is opened again and waits for one.
  int fd = openForWriting(path, O_NONBLOCK);
  if (fd < 0 && errno == ENXIO) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
      fd = openForWriting(path, 0);
    else
      errno = ENXIO;
  }
  if (fd < 0) fail("open for writing", path, errno);

  struct stat info {};
  int error = ::fstat(fd, &info) != 0 ? errno : 0;
  // Changed since it was examined: a regular file is for the safe replacement alone.
  if (error == 0 && S_ISREG(info.st_mode)) error = EEXIST;
  if (error == 0) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  }
  const char* step = "open for writing";
  if (error == 0) {
    error = writeAll(fd, bytes);
    step = "write";
  }
  // On Linux the descriptor is gone even when close reports an error; EINTR loses nothing.
  if (::close(fd) != 0 && errno != EINTR && error == 0) {
    error = errno;
    step = "close";
  }
  if (error == EEXIST) throw RuntimeError(path + " became a regular file");
  if (error != 0) fail(step, path, error);
}

void PosixOutputs::writeStandardOutput(std::string_view bytes) {
  const std::string name = "standard output";
  if (standardOutputError_ != 0) fail("write", name, standardOutputError_);
  // Where the bytes start, when standard output is a regular file that they lengthen (the
  // shell's `>` or `>>`): a failure leaves no part of the output in it. A file opened to be
  // written over (`1<>`) is not cut.
  struct stat info {};
  off_t start = -1;
  if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    const off_t at =
        flags >= 0 && (flags & O_APPEND) ? info.st_size : ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
    if (at == info.st_size) start = at;
  }
  const int error = writeAll(STDOUT_FILENO, bytes);
  if (error == 0) return;
  if (start >= 0 && ::ftruncate(STDOUT_FILENO, start) != 0) {
    // The failure to report is the write's.
  }
  fail("write", name, error);
}

bool PosixOutputs::standardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace tavimo::platform
