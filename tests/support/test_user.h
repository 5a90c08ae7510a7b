#pragma once
// A user without privileges for the tests that run as root, who pass every permission check:
// taro, made when missing; and a way to run a piece of a test as that user.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/errors.h"

namespace tavimo::testing {

struct TestUser {
  uid_t uid;
  gid_t gid;
};

// Taro, when the tests run as root and the user is there or can be made; nothing otherwise. CTest
// runs each test as a process of its own, side by side, and on a fresh machine several of them
// make users at once: useradd refuses at once while another holds its lock ("cannot lock
// /etc/passwd"), and on a fresh machine one such race left a user made twice, under two numbers.
// So the tests make their users one at a time (ensure_user in test_user.sh takes the same lock:
// an flock on /etc/.pwd.lock, the file that lckpwdf locks otherwise), and a refusal is tried
// again for a while (ten seconds) before it counts.
inline std::optional<TestUser> testUser() {
  if (::geteuid() != 0) return std::nullopt;
  const int lock = ::open("/etc/.pwd.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  std::optional<TestUser> user;
  for (int attempt = 0; attempt < 100 && !user; ++attempt) {
    if (const passwd* entry = ::getpwnam("taro"))
      user = TestUser{entry->pw_uid, entry->pw_gid};
    else if (std::system("useradd -m -s /usr/sbin/nologin taro >/dev/null 2>&1") != 0)
      ::usleep(100000);
  }
  if (lock >= 0) ::close(lock);
  return user;
}

// Runs `step` in a child process, as `user` when one is given (else as the tests' own user). Its
// exit status: 0 when `step` returned, 1 when it threw RuntimeError, 2 for anything else, 3 when
// the child could not become the user.
inline int runInChild(const std::optional<TestUser>& user, const std::function<void()>& step) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (user &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0))
      ::_exit(3);
    try {
      step();
      ::_exit(0);
    } catch (const platform::RuntimeError&) {
      ::_exit(1);
    } catch (...) {
      ::_exit(2);
    }
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int runAs(const TestUser& user, const std::function<void()>& step) {
  return runInChild(user, step);
}

}  // namespace tavimo::testing
