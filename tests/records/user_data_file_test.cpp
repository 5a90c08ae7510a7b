// Where the birthday data file is: beside the program when the user may write it there, otherwise
// in the user's data folder, made from the shipped file on first use and never replaced.

#include "records/user_data_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/state.h"
#include "platform/posix/posix_files.h"
#include "records/data_file.h"
#include "records/record_file.h"
#include "support/fake_files.h"
#include "support/temp_folder.h"

namespace tavimo::testing {
namespace {

namespace fs = std::filesystem;
using records::chooseDataFile;
using records::DataFilePlace;
using records::provideDataFile;

// The choice of the data file and its first copy are tested here, first over FakeFiles and then on
// the real disk. chooseDataFile returns a place made of the file to use and the shipped file to
// copy from, and provideDataFile makes the copy when the first is missing; loading and saving come
// after both. An empty `shipped` means there is nothing to copy. The disk tests add what the fake
// cannot show: permission bits, links, a second user and the environment variables behind the
// user's folders.
const std::string kBeside = "/usr/lib/tavimo/tavimo.dat";
const std::string kUserFile = "/home/u/.local/share/tavimo/tavimo.dat";
// These bytes are no valid set of records, which is fine because provideDataFile copies them
// without parsing.
const std::string kShipped = std::string(10, 'x') + "\r\n";

TEST(ChooseDataFile, BesideTheProgramOnlyWhenTheUserMayWriteIt) {
  struct Case {
    const char* what;
    bool present, readOnly;
    std::string dataHome;
    DataFilePlace expected;
  };
  for (const Case& c : {
           Case{"portable folder", true, false, "/home/u/.local/share", {kBeside, ""}},
           Case{"installed read-only", true, true, "/home/u/.local/share", {kUserFile, kBeside}},
           Case{"no file beside", false, false, "/home/u/.local/share", {kUserFile, kBeside}},
           Case{"no home folder", true, true, "", {kBeside, ""}},
       }) {
    FakeFiles files;
    if (c.present) files.put(kBeside, kShipped);
    if (c.readOnly) files.readOnly.insert(kBeside);
    // An empty data home stands for a user without one. The choice then falls back to the file
    // beside the program, even though it is read-only.
    files.dataHome = c.dataHome;
    const DataFilePlace place = chooseDataFile(files, kBeside);
    EXPECT_EQ(place.file, c.expected.file) << c.what;
    EXPECT_EQ(place.shipped, c.expected.shipped) << c.what;
  }
}

TEST(ProvideDataFile, TheFirstUseCopiesTheShippedFileAndLaterOnesKeepTheUsers) {
  FakeFiles files;
  files.put(kBeside, kShipped);
  provideDataFile(files, {kUserFile, kBeside});
  EXPECT_EQ(files.disk[kUserFile].data, kShipped);
  EXPECT_EQ(files.disk[kUserFile].flushed, kShipped);  // on the disk before it has its name
  // The user's folder does not exist on first use and has to be made before the new file can be
  // created in it.
  EXPECT_EQ(files.folders, std::set<std::string>{"/home/u/.local/share/tavimo"});
  EXPECT_EQ(files.disk.size(), 2u);  // no new file left behind

  files.put(kUserFile, "the user's records");
  files.calls.clear();
  provideDataFile(files, {kUserFile, kBeside});
  EXPECT_EQ(files.disk[kUserFile].data, "the user's records");
  // An existing user file ends the call before any logged step, so neither the shipped file is
  // read nor the folder touched.
  EXPECT_TRUE(files.calls.empty());
}

TEST(ProvideDataFile, NothingToDoBesideTheProgram) {
  FakeFiles files;
  // The empty second member stops the call at once, even though the first file is missing too.
  provideDataFile(files, {kBeside, ""});  // missing: the load reports it
  EXPECT_TRUE(files.disk.empty());
  EXPECT_TRUE(files.calls.empty());
}

TEST(ProvideDataFile, AFailureMakesNoFileAndLeavesNothingBehind) {
  for (FileStep step : {FileStep::Read, FileStep::MakeFolders, FileStep::Create, FileStep::Write,
                        FileStep::Flush, FileStep::Close, FileStep::RenameNew}) {
    FakeFiles files;
    files.put(kBeside, kShipped);
    files.failing = step;
    EXPECT_THROW(provideDataFile(files, {kUserFile, kBeside}), platform::RuntimeError)
        << static_cast<int>(step);
    // Only the shipped file may remain. Checking the size first matters, since the `[]` below
    // would add an entry for a missing path.
    EXPECT_EQ(files.disk.size(), 1u) << static_cast<int>(step);
    EXPECT_EQ(files.disk[kBeside].data, kShipped);
  }
  FakeFiles noShipped;
  EXPECT_THROW(provideDataFile(noShipped, {kUserFile, kBeside}), platform::RuntimeError);
  // The shipped file is read before folders are made, so a missing one leaves no empty folder in
  // the user's home.
  EXPECT_TRUE(noShipped.folders.empty());
  EXPECT_TRUE(noShipped.disk.empty());
}

// The same on the disk.
class UserDataOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = makeTempFolder("userdata");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    // A folder without write or search permission could not be emptied. The error_code forms keep
    // a cleanup problem from throwing out of TearDown.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }
  void put(const fs::path& path, const std::string& bytes, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    // The mode is set after the writing, so the umask has no say in it and a file can be filled
    // before it becomes read-only.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  platform::PosixFiles files_;
  fs::path folder_;
};

TEST_F(UserDataOnDisk, AFileWithoutWriteBitsIsReadOnlyEvenForRoot) {
  put(folder_ / "mine", "x", 0644);
  put(folder_ / "shipped", "x", 0444);
  fs::create_symlink(folder_ / "mine", folder_ / "link");
  fs::create_symlink(folder_ / "none", folder_ / "dangling");
  EXPECT_TRUE(files_.mayWrite(folder_ / "mine"));
  EXPECT_TRUE(files_.mayWrite(folder_ / "link"));
  // The system lets root write whatever the bits say, so asking it for access alone would answer
  // yes here.
  EXPECT_FALSE(files_.mayWrite(folder_ / "shipped"));
  EXPECT_FALSE(files_.mayWrite(folder_ / "none"));
  EXPECT_FALSE(files_.mayWrite(folder_ / "dangling"));
  EXPECT_FALSE(files_.mayWrite(folder_));  // a folder is no data file
  // `exists` counts the link itself, while `mayWrite` follows it to a target that is not there. A
  // dangling link therefore takes up the name without being a usable file.
  EXPECT_TRUE(files_.exists(folder_ / "dangling"));
  EXPECT_FALSE(files_.exists(folder_ / "none"));
}

// Runs `body` in a child process as nobody (the tests run as root) and gives its exit status:
// what `body` returned, 100 when it threw, 101 when the child could not become nobody.
int asNobody(const std::function<int()>& body) {
  // Giving up root cannot be undone within a process, so a child does it and the test process
  // keeps its rights for the checks and the cleanup.
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The order matters: once the user id is changed, the process may no longer change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(101);
    // Both ways out use _exit. A return or an escaping exception would let the child carry on as a
    // second test run, and a normal exit would run handlers that belong to the parent.
    try {
      ::_exit(body());
    } catch (...) {
      ::_exit(100);
    }
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and gives -1, like a failed fork or wait.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program installed by root: a user of the machine loads, changes and saves the records, which
// land in that user's data folder; the shipped file keeps its bytes.
TEST_F(UserDataOnDisk, AUserOfAProgramInstalledByRootSavesInTheUsersOwnFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as a second user";
  const fs::path program = folder_ / "usr-lib-tavimo";
  const fs::path home = folder_ / "home";
  fs::create_directory(program);
  fs::create_directory(home);
  // The other user must be able to pass through this folder to reach both the program and the home
  // below it.
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(::chown(home.c_str(), 65534, 65534), 0);
  core::RecordStore shippedRecords;
  shippedRecords[0] = {"見本", "1985", "3", "15"};
  const std::string shipped = records::formatDataFile(shippedRecords);
  put(program / "tavimo.dat", shipped, 0644);  // root's: nobody may not write it

  // The variable is set before the fork, so the child inherits it and its data home lies inside
  // the temporary folder.
  ASSERT_EQ(::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1), 0);
  // Each early return has its own number, so the status checked below tells which step went wrong;
  // 100 and 101 come from asNobody itself.
  const int status = asNobody([&] {
    platform::PosixFiles files;
    const DataFilePlace place = chooseDataFile(files, program / "tavimo.dat");
    if (place.file != home / "data/tavimo/tavimo.dat") return 1;
    records::LoadedRecords state;
    state.dataFilePath = place.file;
    provideDataFile(files, place);
    records::loadAllRecords(state, files);
    if (state.records[0].name != "見本") return 2;
    // Row 0 keeps the shipped record and row 1 is new, so the saved file must show both the copy
    // and the change.
    state.records[1] = {"山田", "1990", "5", "1"};
    records::saveAllRecords(state, files);
    return 0;
  });
  ::unsetenv("XDG_DATA_HOME");
  // The variable is cleared before this check because a failing ASSERT leaves the test at once and
  // would pass the setting on to later tests.
  ASSERT_EQ(status, 0);

  EXPECT_EQ(readBytes(program / "tavimo.dat"), shipped);
  const fs::path userFile = home / "data/tavimo/tavimo.dat";
  core::RecordStore saved = shippedRecords;
  saved[1] = {"山田", "1990", "5", "1"};
  EXPECT_EQ(readBytes(userFile), records::formatDataFile(saved));
  struct stat st {};
  ASSERT_EQ(::stat(userFile.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  // The mask includes the set-id and sticky bits, so those must be off as well.
  EXPECT_EQ(st.st_mode & 07777, 0700u);  // the user's alone
}

TEST_F(UserDataOnDisk, MakeFoldersAndRenameNewNeverReplace) {
  const fs::path deep = folder_ / "a/b/c";
  files_.makeFolders(deep);
  EXPECT_TRUE(fs::is_directory(deep));
  files_.makeFolders(deep);  // already there: fine
  put(folder_ / "file", "x", 0644);
  EXPECT_THROW(files_.makeFolders(folder_ / "file/sub"), platform::RuntimeError);
  // Here the path exists but is a file. Being there already is accepted only for a folder.
  EXPECT_THROW(files_.makeFolders(folder_ / "file"), platform::RuntimeError);

  const std::string target = deep / "tavimo.dat";
  // createNew opens a separate new file for the target; the target's name appears only with
  // renameNew.
  platform::OutputFile first = files_.createNew(target);
  files_.write(first, "first");
  files_.close(first);
  EXPECT_TRUE(files_.renameNew(first, target));
  platform::OutputFile second = files_.createNew(target);
  files_.write(second, "second");
  files_.close(second);
  // A taken name is reported as false and not as an exception, so a caller can tell that another
  // file got there first.
  EXPECT_FALSE(files_.renameNew(second, target));
  EXPECT_EQ(readBytes(target), "first");
  // After a refused rename the new file still exists under its own name, and removing it is left
  // to the caller.
  files_.remove(second);
  EXPECT_EQ(namesIn(deep), std::set<std::string>{"tavimo.dat"});
}

TEST(UserFolders, FollowTheBaseDirectoryRules) {
  struct Case {
    // `inHome` serves as a flag: null means the variable's own value is expected, anything else
    // the default folder under /home/u. The text itself is never used.
    const char *xdg, *home, *inHome;  // inHome: the folder without $variable, under /home/u
  };
  const struct {
    const char* variable;
    std::string inHome;
    std::string (platform::PosixFiles::*folder)();
  } folders[] = {{"XDG_DATA_HOME", "/.local/share", &platform::PosixFiles::userDataHome},
                 {"XDG_STATE_HOME", "/.local/state", &platform::PosixFiles::userStateHome}};
  const char* savedHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers getenv gave. Afterwards those
  // pointers only tell whether the variable was set.
  const std::string keepHome = savedHome ? savedHome : "";
  for (const auto& f : folders) {
    const char* savedXdg = std::getenv(f.variable);
    const std::string keepXdg = savedXdg ? savedXdg : "";
    platform::PosixFiles files;
    // An absolute path is taken as given, while a relative, empty or unset one falls back to the
    // home folder. The home with a slash at its end must not produce a double slash: `/home/u/`
    // still gives `/home/u/.local/share`.
    for (const Case& c : {Case{"/data/x", "/home/u", nullptr}, Case{"relative/x", "/home/u", ""},
                          Case{"", "/home/u/", ""}, Case{nullptr, "/home/u", ""}}) {
      if (c.xdg)
        ::setenv(f.variable, c.xdg, 1);
      else
        ::unsetenv(f.variable);
      ::setenv("HOME", c.home, 1);
      EXPECT_EQ((files.*f.folder)(), c.inHome ? "/home/u" + f.inHome : std::string(c.xdg))
          << f.variable << "=" << (c.xdg ? c.xdg : "(unset)");
    }
    ::unsetenv("HOME");  // the passwd entry's home then
    // The passwd home depends on the machine, so only the part below it can be compared.
    EXPECT_NE((files.*f.folder)().find(f.inHome), std::string::npos) << f.variable;
    if (savedXdg)
      ::setenv(f.variable, keepXdg.c_str(), 1);
    else
      ::unsetenv(f.variable);
    // HOME is put back within the loop, after each variable's cases, so the next round and later
    // tests find it as it was.
    if (savedHome) ::setenv("HOME", keepHome.c_str(), 1);
  }
}

}  // namespace
}  // namespace tavimo::testing
