#pragma once
// A user without privileges for the tests that run as root, who pass every permission check:
// taro, made when missing; and a way to run a piece of a test as that user.

#include <grp.h>
#include <pwd.h>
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
// runs each test as a process of its own, side by side, and useradd refuses at once while another
// useradd holds /etc/passwd's lock: a refusal is tried again for a while (ten seconds) before it
// counts.
inline std::optional<TestUser> testUser() {
  if (::geteuid() != 0) return std::nullopt;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (const passwd* entry = ::getpwnam("taro")) return TestUser{entry->pw_uid, entry->pw_gid};
    if (std::system("useradd -m -s /usr/sbin/nologin taro >/dev/null 2>&1") != 0) ::usleep(100000);
  }
  return std::nullopt;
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
