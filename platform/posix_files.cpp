// Files through the POSIX calls.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/errors.h"
#include "platform/files.h"

namespace tavimo::platform {

namespace {

[[noreturn]] void fail(std::string_view step, const std::string& path, int error) {
  throw RuntimeError(std::string(step) + " " + path + ": " + std::strerror(error));
}

// Closes a descriptor on every way out of a read.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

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

// A hidden name beside the target with a random part: ".tavimo.dat.new-k3x9q0a7zb2m".
std::string newName(const std::string& target, std::mt19937_64& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  const auto start = nameStart(target);
  std::string name = target.substr(0, start) + "." + target.substr(start) + ".new-";
  for (int i = 0; i < 12; ++i) name += kLetters[pick(random)];
  return name;
}

}  // namespace

std::string PosixFiles::resolveLinks(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link: the save then fails or replaces it as it is
  std::string resolved(real);
  std::free(real);
  return resolved;
}

std::string PosixFiles::readAll(const std::string& path) {
  // Non-blocking only so that a FIFO in the file's place cannot hang the open.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) fail("open", path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail("stat", path, errno);
  if (!S_ISREG(info.st_mode)) fail("read", path, EINVAL);

  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", path, errno);
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

void PosixFiles::checkWritable(const std::string& path) {
  const Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0 && errno != ENOENT) fail("open for writing", path, errno);
}

NewFile PosixFiles::createNew(const std::string& target) {
  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0;; ++attempt) {
    const std::string path = newName(target, random);
    // O_EXCL: a name that exists, a symbolic link included, is never opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST && attempt < 100) continue;
      fail("create", path, errno);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 0777) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      fail("set the permissions of", path, error);
    }
    return {path, fd};
  }
}

void PosixFiles::write(NewFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(file.handle, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", file.path, errno);
    if (n == 0) fail("write", file.path, ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PosixFiles::flush(NewFile& file) {
  if (::fsync(file.handle) != 0) fail("flush", file.path, errno);
}

void PosixFiles::close(NewFile& file) {
  // On Linux the descriptor is gone even when close reports an error: never close it twice.
  const int fd = file.handle;
  file.handle = -1;
  if (::close(fd) != 0 && errno != EINTR) fail("close", file.path, errno);
}

void PosixFiles::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) fail("rename " + from + " to", to, errno);
}

void PosixFiles::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) fail("remove", path, errno);
}

void PosixFiles::flushFolder(const std::string& path) {
  const std::string folder = folderOf(path);
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) fail("open", folder, errno);
  if (::fsync(fd.get()) != 0) fail("flush", folder, errno);
}

}  // namespace tavimo::platform
