// Following symbolic links that belong to this user or to root, part by part.

#include "platform/posix/own_links.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/errors.h"

namespace tavimo::platform {

namespace {

// As many links as the kernel follows for one path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::deque<std::string> partsOf(const std::string& path) {
  std::deque<std::string> parts;
  for (std::size_t at = 0; at <= path.size();) {
    const auto slash = std::min(path.find('/', at), path.size());
    if (slash > at) parts.emplace_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return parts;
}

// `folder` and `name` as one path: "" is the current folder, "/" the root.
std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder above `path`, which holds no link, so that ".." can be taken by its letters.
std::string above(const std::string& path) {
  if (path == "/") return path;
  const auto slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (path.empty() || last == "..") return joined(path, "..");
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The text of the link at `path`; empty when it cannot be read.
std::string linkText(const std::string& path) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return "";
    if (static_cast<std::size_t>(n) < text.size()) {
      text.resize(static_cast<std::size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// A link of the system's whose text names no file ("pipe:[4026]", "/tmp/x (deleted)" in
// /proc/PID/fd) while the system follows it all the same: the walk leaves it to the system.
bool namesNoPath(const std::string& text, const std::string& folder, const std::string& link) {
  struct stat info {};
  const std::string named = text[0] == '/' ? text : joined(folder, text);
  return ::lstat(named.c_str(), &info) != 0 && errno == ENOENT && ::stat(link.c_str(), &info) == 0;
}

bool ownLink(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

}  // namespace

std::string userName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && found->pw_name[0] != '\0')
    return found->pw_name;
  return "uid " + std::to_string(uid);
}

namespace {}  // namespace

FollowedPath followOwnLinks(const std::string& path) {
  FollowedPath out;
  std::string walked = !path.empty() && path[0] == '/' ? "/" : "";
  std::deque<std::string> parts = partsOf(path);
  int links = 0;
  const auto stop = [&] {
    for (const auto& part : parts) walked = joined(walked, part);
    out.path = walked.empty() ? "." : walked;
    return out;
  };
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      walked = above(walked);
      continue;
    }
    const std::string next = joined(walked, part);
    struct stat info {};
    if (::lstat(next.c_str(), &info) != 0) {
      parts.push_front(part);
      return stop();
    }
    if (!S_ISLNK(info.st_mode)) {
      walked = next;
      continue;
    }
    if (!ownLink(info)) throw LinkRefused(next, userName(info.st_uid));
    if (++links > kMaxLinks)
      throw RuntimeError("follow the symbolic links of " + path + ": " + std::strerror(ELOOP));
    const std::string text = linkText(next);
    if (text.empty() || namesNoPath(text, walked, next)) {
      parts.push_front(part);
      return stop();
    }
    out.link = true;
    if (text[0] == '/') walked = "/";
    auto linked = partsOf(text);
    parts.insert(parts.begin(), linked.begin(), linked.end());
  }
  out.whole = true;
  // "file/" names a folder or nothing: the slash stays for the open to judge.
  if (!path.empty() && path.back() == '/' && walked != "/") walked += '/';
  out.path = walked.empty() ? "." : walked;
  return out;
}

int openThroughOwnLinks(const std::string& path, int flags) {
  const FollowedPath followed = followOwnLinks(path);
  if (!followed.whole) return ::open(followed.path.c_str(), flags);
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.resolve = RESOLVE_NO_SYMLINKS;
  for (;;) {
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, followed.path.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    if (errno == EINTR || errno == EAGAIN) continue;  // EAGAIN: a rename raced the lookup
    if (errno != ENOSYS) return -1;
    // A kernel before 5.6: the last part at least is no link.
    return ::open(followed.path.c_str(), flags | O_NOFOLLOW);
  }
}

}  // namespace tavimo::platform
