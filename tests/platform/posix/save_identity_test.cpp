// The save on the real disk, in a fresh temporary folder: the file keeps its other names, its
// owner and group, its extended attributes and its inode flags; it is written in place where the
// folder may not be written, the file is another user's or its flags cannot be given; what
// interrupted saves left is removed (by the file's owner too), what a running save writes is not. A
// case that needs a user without privileges runs in a child process that becomes "nobody" when the
// tests run as root (root passes every permission check).

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/errors.h"
#include "platform/posix/inode_flags.h"
#include "platform/posix/posix_files.h"
#include "platform/save/replace_file.h"
#include "support/state_home.h"
#include "support/temp_folder.h"
#include "support/test_user.h"

namespace tavimo::platform {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

const std::string kLong = "the old records, longer than the new ones\r\n";
const std::string kNew = "the new records\r\n";

bool asRoot() {
  return ::geteuid() == 0;
}

// A save that ends (as a kill would end it) after writing its new file, never closing or
// renaming it: the process is gone, and with it the lock on the new file. Its exit status as
// runInChild gives it.
int killedAfterItsNewFileIn(PosixFiles& files, const std::string& target) {
  return tavimo::testing::runInChild(std::nullopt, [&] {
    OutputFile file = files.createNew(target);
    files.write(file, "records of a killed save");
  });
}

// From here on the process is killed (SIGSYS, which nothing can catch) at its first change of a
// file's owner: a kill between a save's making its new file and giving it the old file's owner.
// False where the filter cannot be set.
bool killAtTheFirstOwnerChange() {
#if defined(__x86_64__)
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchown, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchownat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
  return false;
#endif
}

// An ACL as the kernel keeps it in system.posix_acl_access and system.posix_acl_default.
struct AclEntry {
  std::uint16_t tag, permissions;
  std::uint32_t id;
};
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xffffffff;

std::string aclBytes(const std::vector<AclEntry>& entries) {
  std::string out;
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(2, 4);  // the version
  for (const auto& e : entries) {
    put(e.tag, 2);
    put(e.permissions, 2);
    put(e.id, 4);
  }
  return out;
}

std::optional<std::string> attribute(const std::string& path, const std::string& name) {
  std::string value(4096, '\0');
  const ssize_t n = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
  if (n < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(n));
  return value;
}

std::optional<unsigned> inodeFlags(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  const bool got = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return got ? std::optional<unsigned>(static_cast<unsigned>(flags)) : std::nullopt;
}

bool setInodeFlags(const std::string& path, unsigned flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int value = static_cast<int>(flags);
  const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &value) == 0;
  if (fd >= 0) ::close(fd);
  return set;
}

// The flags of each file by its inode, with errors to give: a file system of any kind.
class FakeInodeFlags : public InodeFlags {
 public:
  ino_t old = 0;  // the old file's inode; every other is a new file
  unsigned oldFlags = 0;
  unsigned fresh = 0;      // a new file's flags when it is made (its folder's, its file system's)
  int oldError = 0;        // what a get of the old file's flags fails with
  int madeError = 0;       // what a get of a new file's flags fails with
  int setError = 0;        // what a set fails with
  bool dropsSets = false;  // takes a set and keeps nothing of it
  std::vector<unsigned> sets;

  int get(int fd, unsigned& flags) override {
    const ino_t inode = inodeOf(fd);
    if (inode == old) {
      flags = oldFlags;
      return oldError;
    }
    flags = made_.count(inode) ? made_[inode] : fresh;
    return madeError;
  }
  int set(int fd, unsigned flags) override {
    sets.push_back(flags);
    if (setError == 0 && !dropsSets) made_[inodeOf(fd)] = flags;
    return setError;
  }

 private:
  static ino_t inodeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_ino : 0;
  }
  std::map<ino_t, unsigned> made_;
};

class SaveIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::makeTempFolder("identity");
    ASSERT_FALSE(folder_.empty());
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);  // nobody may reach the files
    target_ = (folder_ / "tavimo.dat").string();
    // The journal of a write in place goes to the state folder of the user who saves: root's in
    // the tests' own, nobody's in a folder of nobody's.
    ASSERT_FALSE(stateHome_.base().empty());
    if (asRoot()) {
      ASSERT_EQ(::chmod(stateHome_.base().c_str(), 0711), 0);  // nobody may pass through
      ASSERT_EQ(::mkdir(nobodysStateHome().c_str(), 0700), 0);
      ASSERT_EQ(::chown(nobodysStateHome().c_str(), kNobody, kNoGroup), 0);
    }
  }
  std::string nobodysStateHome() const { return (stateHome_.base() / "nobody").string(); }

  // Runs `save` in a child process, as nobody with a state folder of nobody's when the tests run
  // as root, and as the tests' own user otherwise; its exit status as runInChild gives it.
  int saveAsUser(const std::function<void()>& save) {
    if (!asRoot()) return tavimo::testing::runInChild(std::nullopt, save);
    return tavimo::testing::runInChild(tavimo::testing::TestUser{kNobody, kNoGroup}, [&] {
      ::setenv("XDG_STATE_HOME", (nobodysStateHome() + "/state").c_str(), 1);
      save();
    });
  }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0755);
    fs::remove_all(folder_);
  }

  void put(const std::string& path, const std::string& bytes, mode_t mode = 0644) const {
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }
  static std::string read(const std::string& path) { return testing::readBytes(path); }
  static struct stat info(const std::string& path) {
    struct stat out {};
    EXPECT_EQ(::lstat(path.c_str(), &out), 0) << path;
    return out;
  }
  std::set<std::string> names() const { return testing::namesIn(folder_); }

  testing::StateHome stateHome_;
  fs::path folder_;
  std::string target_;
  int killedAfterItsNewFile() { return killedAfterItsNewFileIn(files_, target_); }

  PosixFiles files_;
};

TEST_F(SaveIdentityTest, BothNamesOfAHardLinkSeeTheNewRecords) {
  put(target_, kLong);
  const std::string other = (folder_ / "other.dat").string();
  fs::create_hard_link(target_, other);
  const ino_t inode = info(target_).st_ino;

  replaceFile(files_, target_, kNew);
  EXPECT_EQ(read(target_), kNew);
  EXPECT_EQ(read(other), kNew);
  EXPECT_EQ(info(target_).st_ino, inode);
  EXPECT_EQ(info(target_).st_nlink, 2u);
  EXPECT_EQ(names(), (std::set<std::string>{"other.dat", "tavimo.dat"}));
}

TEST_F(SaveIdentityTest, ExtendedAttributesAndTheAclGoWithTheNewFile) {
  put(target_, kLong, 0640);
  if (::setxattr(target_.c_str(), "user.tavimo", "birthdays", 9, 0) != 0) {
    ASSERT_EQ(errno, ENOTSUP);
    GTEST_SKIP() << "the file system of " << folder_ << " refuses user extended attributes";
  }
  // The owner may write, nobody may read, the group may read, others nothing.
  const std::string acl = aclBytes({{kUserObj, 6, kNoId},
                                    {kUser, 4, kNobody},
                                    {kGroupObj, 4, kNoId},
                                    {kMask, 4, kNoId},
                                    {kOther, 0, kNoId}});
  if (::setxattr(target_.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    ASSERT_EQ(errno, ENOTSUP);
    GTEST_SKIP() << "the file system of " << folder_ << " refuses ACLs";
  }
  const ino_t inode = info(target_).st_ino;

  replaceFile(files_, target_, kNew);
  EXPECT_NE(info(target_).st_ino, inode);  // replaced, not written in place
  EXPECT_EQ(read(target_), kNew);
  EXPECT_EQ(attribute(target_, "user.tavimo"), "birthdays");
  EXPECT_EQ(attribute(target_, "system.posix_acl_access"), acl);
  EXPECT_EQ(info(target_).st_mode & 07777, 0640u);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(SaveIdentityTest, AnAclTheFolderWouldGiveANewFileIsNotAdded) {
  put(target_, kLong, 0600);
  const std::string inherited = aclBytes({{kUserObj, 7, kNoId},
                                          {kUser, 7, kNobody},
                                          {kGroupObj, 5, kNoId},
                                          {kMask, 7, kNoId},
                                          {kOther, 5, kNoId}});
  if (::setxattr(folder_.c_str(), "system.posix_acl_default", inherited.data(), inherited.size(),
                 0) != 0) {
    ASSERT_EQ(errno, ENOTSUP);
    GTEST_SKIP() << "the file system of " << folder_ << " refuses ACLs";
  }
  const ino_t inode = info(target_).st_ino;

  replaceFile(files_, target_, kNew);
  EXPECT_NE(info(target_).st_ino, inode);
  EXPECT_EQ(attribute(target_, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(info(target_).st_mode & 07777, 0600u);
}

TEST_F(SaveIdentityTest, TheOwnerAndGroupGoWithTheNewFile) {
  put(target_, kLong);
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (asRoot()) {
    owner = 12345;  // users that need not exist
    group = 54321;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    ASSERT_GE(::getgroups(static_cast<int>(groups.size()), groups.data()), 0);
    for (const gid_t g : groups)
      if (g != group) group = g;
    if (group == ::getegid())
      GTEST_SKIP() << "the user is in no second group to give the file, and is not root";
  }
  ASSERT_EQ(::chown(target_.c_str(), owner, group), 0);
  const ino_t inode = info(target_).st_ino;

  replaceFile(files_, target_, kNew);
  const struct stat saved = info(target_);
  EXPECT_NE(saved.st_ino, inode);
  EXPECT_EQ(saved.st_uid, owner);
  EXPECT_EQ(saved.st_gid, group);
  EXPECT_EQ(saved.st_mode & 07777, 0644u);
  EXPECT_EQ(read(target_), kNew);
}

TEST_F(SaveIdentityTest, AnotherUsersFileInAFolderTheUserMayWriteIsWrittenInPlace) {
  if (!asRoot()) GTEST_SKIP() << "needs a second user: runs as root, saving as nobody";
  put(target_, kLong, 0666);  // root's file, which nobody may write
  ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNoGroup), 0);
  const ino_t inode = info(target_).st_ino;

  EXPECT_EQ(saveAsUser([&] { replaceFile(files_, target_, kNew); }), 0);
  const struct stat saved = info(target_);
  EXPECT_EQ(saved.st_ino, inode);
  EXPECT_EQ(saved.st_uid, 0u);
  EXPECT_EQ(saved.st_gid, 0u);
  EXPECT_EQ(read(target_), kNew);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(SaveIdentityTest, AFolderTheUserMayNotWriteGetsAWritableFileWrittenInPlace) {
  const struct {
    mode_t mode;
    int status;         // of the save
    std::string saved;  // what the file holds afterwards
  } cases[] = {
      {0644, 0, kNew}, {0444, 1, kLong},  // a read-only file fails the save, as in any folder
  };
  for (const auto& c : cases) {
    ::chmod(folder_.c_str(), 0755);
    put(target_, kLong, c.mode);
    if (asRoot()) {
      ASSERT_EQ(::chown(target_.c_str(), kNobody, kNoGroup), 0);
    }
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    const ino_t inode = info(target_).st_ino;

    EXPECT_EQ(saveAsUser([&] { replaceFile(files_, target_, kNew); }), c.status) << c.mode;
    EXPECT_EQ(read(target_), c.saved) << c.mode;  // no tail of the longer old records
    EXPECT_EQ(info(target_).st_ino, inode);
    EXPECT_EQ(info(target_).st_mode & 07777, c.mode);
    EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  }
}

TEST_F(SaveIdentityTest, AFileMountedInTheFilesPlaceIsWrittenInPlace) {
  if (!asRoot()) GTEST_SKIP() << "mounting needs root";
  const std::string source = (folder_ / "source.dat").string();
  put(source, kLong);
  put(target_, "under the mount");
  // In a mount namespace of its own, which goes with the child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(source.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0)
      ::_exit(4);
    try {
      replaceFile(files_, target_, kNew);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(read(target_) == kNew ? 0 : 2);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read(source), kNew);
  EXPECT_EQ(read(target_), "under the mount");
  EXPECT_EQ(names(), (std::set<std::string>{"source.dat", "tavimo.dat"}));
}

TEST_F(SaveIdentityTest, AFifoInTheFilesPlaceIsWrittenAndStaysAFifo) {
  ASSERT_EQ(::mkfifo(target_.c_str(), 0644), 0);
  const int reader = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  replaceFile(files_, target_, kNew);
  std::string got(256, '\0');
  const ssize_t n = ::read(reader, got.data(), got.size());
  ::close(reader);
  ASSERT_GE(n, 0);
  got.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(got, kNew);
  EXPECT_TRUE(S_ISFIFO(info(target_).st_mode));
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(SaveIdentityTest, ALeftoverIsRemovedWhenItsWriterIsGoneAndKeptWhileItWrites) {
  // New files named from the start, as on a file system without O_TMPFILE: only they can be
  // left over.
  files_.setUnnamedNewFiles(false);
  put(target_, kLong);
  // A save killed after writing its new file: the process is gone, and with it its lock.
  ASSERT_EQ(killedAfterItsNewFile(), 0);
  // A save that is running: closed for writing, not yet renamed.
  OutputFile running = files_.createNew(target_);
  files_.write(running, "records of a running save");
  files_.close(running);
  ASSERT_EQ(names().size(), 3u);

  replaceFile(files_, target_, kNew);
  EXPECT_EQ(names(), (std::set<std::string>{"tavimo.dat", fs::path(running.path).filename()}));
  EXPECT_EQ(read(target_), kNew);

  files_.rename(running, target_);
  EXPECT_EQ(read(target_), "records of a running save");
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(SaveIdentityTest, OnlyTheSavesOwnRegularFilesAreTakenForLeftovers) {
  enum Kind { File, Link, Folder, Fifo };
  const std::string own = ".tavimo.dat.new-";
  const struct {
    std::string name;
    Kind kind;
    bool removed;
  } cases[] = {
      {own + "k3x9q0a7zb2m", File, true},           {own + "000000000000", File, true},
      {own + "k3x9q0a7zb2", File, false},    // a letter short
      {own + "k3x9q0a7zb2mm", File, false},  // a letter more
      {own + "K3X9Q0A7ZB2M", File, false},          {own + "k3x9q0a7zb.m", File, false},
      {"tavimo.dat.new-k3x9q0a7zb2m", File, false}, {".other.dat.new-k3x9q0a7zb2m", File, false},
      {own + "linklinklink", Link, false},          {own + "folderfolder", Folder, false},
      {own + "fifofifofifo", Fifo, false},  // and it must not hang the save
  };
  put(target_, kLong);
  const std::string elsewhere = (folder_ / "elsewhere.dat").string();
  put(elsewhere, "kept");
  for (const auto& c : cases) {
    const std::string path = (folder_ / c.name).string();
    switch (c.kind) {
      case File:
        put(path, "left");
        break;
      case Link:
        fs::create_symlink(elsewhere, path);
        break;
      case Folder:
        fs::create_directory(path);
        break;
      case Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    }
  }

  replaceFile(files_, target_, kNew);
  for (const auto& c : cases) {
    struct stat ignored {};
    EXPECT_EQ(::lstat((folder_ / c.name).c_str(), &ignored) != 0, c.removed) << c.name;
  }
  EXPECT_EQ(read(elsewhere), "kept");
  EXPECT_EQ(read(target_), kNew);
}

TEST_F(SaveIdentityTest, TheNewFileIsTheUsersAloneUntilItGetsTheIdentity) {
  files_.setUnnamedNewFiles(false);  // as on a file system without O_TMPFILE: it has a name
  put(target_, kLong, 0644);
  OutputFile file = files_.createNew(target_);
  EXPECT_EQ(info(file.path).st_mode & 0777, 0600u);
  files_.keepIdentity(file, target_);
  EXPECT_EQ(info(file.path).st_mode & 0777, 0644u);
  files_.remove(file);
  EXPECT_EQ(file.handle, -1);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(SaveIdentityTest, ALeftoverOfRootsKilledSaveIsTheOwnersToRemove) {
  if (!asRoot()) GTEST_SKIP() << "needs root saving another user's file";
  // Where the file system has no O_TMPFILE, the new file has a name from the start; a save
  // killed then leaves it, with the owner's owner and group already.
  files_.setUnnamedNewFiles(false);
  put(target_, kLong);
  ASSERT_EQ(::chown(target_.c_str(), kNobody, kNoGroup), 0);
  ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNoGroup), 0);
  // Root's save killed after writing its new file.
  ASSERT_EQ(killedAfterItsNewFile(), 0);
  ASSERT_EQ(names().size(), 2u);
  for (const auto& name : names()) {
    if (name == "tavimo.dat") continue;
    const struct stat left = info((folder_ / name).string());
    EXPECT_EQ(left.st_uid, kNobody);
    EXPECT_EQ(left.st_gid, kNoGroup);
    EXPECT_EQ(left.st_mode & 07777, 0600u);  // the owner's alone
  }

  EXPECT_EQ(saveAsUser([&] { replaceFile(files_, target_, kNew); }), 0);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  EXPECT_EQ(read(target_), kNew);
  EXPECT_EQ(info(target_).st_uid, kNobody);
}

// Root saves another user's file in that user's folder. Its new file is made without a name,
// gets the owner, is written, gets the permissions and is flushed, and only then is linked in:
// a kill at any point before leaves nothing in the folder, a kill between the making and the
// owner included. (Without O_TMPFILE, as before, that kill leaves a file of root's.)
TEST_F(SaveIdentityTest, RootsNewFileForAnotherUsersFileHasNoNameUntilItIsWholeAndTheirs) {
  if (!asRoot()) GTEST_SKIP() << "needs root saving another user's file";
  put(target_, kLong, 0640);
  ASSERT_EQ(::chown(target_.c_str(), kNobody, kNoGroup), 0);
  ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNoGroup), 0);

  OutputFile file = files_.createNew(target_);
  struct stat made {};
  ASSERT_EQ(::fstat(file.handle, &made), 0);
  EXPECT_EQ(made.st_uid, kNobody);
  EXPECT_EQ(made.st_nlink, 0u);  // no name
  files_.write(file, kNew);
  files_.keepIdentity(file, target_);
  ASSERT_EQ(::fstat(file.handle, &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0640u);
  files_.flush(file);
  files_.close(file);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  files_.rename(file, target_);
  EXPECT_EQ(read(target_), kNew);
  EXPECT_EQ(info(target_).st_uid, kNobody);
  EXPECT_EQ(info(target_).st_mode & 07777, 0640u);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});

  for (const bool unnamed : {true, false}) {
    put(target_, kLong, 0640);
    files_.setUnnamedNewFiles(unnamed);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!killAtTheFirstOwnerChange()) ::_exit(4);
      try {
        replaceFile(files_, target_, kNew);
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) GTEST_SKIP() << "no seccomp here";
    ASSERT_TRUE(WIFSIGNALED(status)) << "killed at the owner's change";
    EXPECT_EQ(read(target_), kLong);
    if (unnamed) {
      EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
    } else {
      ASSERT_EQ(names().size(), 2u);
      for (const auto& name : names()) {
        if (name == "tavimo.dat") continue;
        EXPECT_EQ(info((folder_ / name).string()).st_uid, 0u);  // root's: the fault, as before
        fs::remove(folder_ / name);
      }
    }
  }
}

TEST_F(SaveIdentityTest, TheInodeFlagsGoWithTheNewFileAndTheFoldersAreNotAdded) {
  put(target_, kLong);
  const auto before = inodeFlags(target_);
  constexpr unsigned kKept = FS_NODUMP_FL | FS_NOATIME_FL;
  if (!before || !setInodeFlags(target_, *before | kKept) ||
      !setInodeFlags(folder_.string(), *inodeFlags(folder_.string()) | FS_SYNC_FL))
    GTEST_SKIP() << "the file system of " << folder_ << " keeps no inode flags";
  const ino_t inode = info(target_).st_ino;

  replaceFile(files_, target_, kNew);
  EXPECT_NE(info(target_).st_ino, inode);
  EXPECT_EQ(read(target_), kNew);
  EXPECT_EQ(inodeFlags(target_), *before | kKept);  // no sync from the folder
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(SaveIdentityTest, InodeFlagsThatCannotBeGivenHaveTheFileWrittenInPlace) {
  constexpr unsigned kExtents = FS_EXTENT_FL;  // the file system's own
  const struct {
    const char* what;
    unsigned oldFlags, fresh;
    int oldError, madeError, setError;
    bool dropsSets;
    bool replaced;
    std::vector<unsigned> sets;
  } cases[] = {
      {"a file system without flags", 0, 0, ENOTTY, ENOTTY, 0, false, true, {}},
      {"no flags on either", kExtents, kExtents, 0, 0, 0, false, true, {}},
      {"nodump kept",
       kExtents | FS_NODUMP_FL,
       kExtents,
       0,
       0,
       0,
       false,
       true,
       {kExtents | FS_NODUMP_FL}},
      {"the folder's sync taken away",
       kExtents,
       kExtents | FS_SYNC_FL,
       0,
       0,
       0,
       false,
       true,
       {kExtents}},
      {"the user may not set them", FS_NODUMP_FL, 0, 0, 0, EPERM, false, false, {FS_NODUMP_FL}},
      {"the new file holds none", FS_NODUMP_FL, 0, 0, EOPNOTSUPP, 0, false, false, {}},
      {"the set taken and dropped", FS_NOATIME_FL, 0, 0, 0, 0, true, false, {FS_NOATIME_FL}},
      {"append only", FS_APPEND_FL, 0, 0, 0, 0, false, false, {}},
      {"the old flags unreadable", FS_NODUMP_FL, 0, EIO, 0, 0, false, false, {}},
  };
  for (const auto& c : cases) {
    put(target_, kLong);
    FakeInodeFlags flags;
    flags.old = info(target_).st_ino;
    flags.oldFlags = c.oldFlags;
    flags.fresh = c.fresh;
    flags.oldError = c.oldError;
    flags.madeError = c.madeError;
    flags.setError = c.setError;
    flags.dropsSets = c.dropsSets;
    PosixFiles files(flags);

    replaceFile(files, target_, kNew);
    EXPECT_EQ(info(target_).st_ino != flags.old, c.replaced) << c.what;
    EXPECT_EQ(read(target_), kNew) << c.what;
    EXPECT_EQ(flags.sets, c.sets) << c.what;
    EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"}) << c.what;
  }
}

}  // namespace
}  // namespace tavimo::platform
