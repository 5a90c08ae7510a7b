// The calls the journal of a write in place makes on the real disk: which file a path leads to,
// the program's private new files, the removal of a name, a path from the root.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "platform/posix/posix_files.h"
#include "support/temp_folder.h"

namespace tavimo::platform {
namespace {

namespace fs = std::filesystem;

// Checks the PosixFiles calls that work on names and identities rather than on contents, in a
// temporary folder made before SetUp runs. Links, replacements and folders are set up with the
// standard library, then PosixFiles is asked what it sees or told to act. Two tests change state
// of the whole process, the umask and the working folder, and put it back before their first
// expectation, so a failure cannot carry over into other tests.
class PosixStateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }
  void TearDown() override { fs::remove_all(folder_); }
  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_ = testing::makeTempFolder("state-files");
  PosixFiles files_;
};

TEST_F(PosixStateFilesTest, AFileIsTheSameThroughEveryNameAndAnotherOnceReplaced) {
  std::ofstream(at("a.dat")) << "a";
  fs::create_hard_link(at("a.dat"), at("b.dat"));
  fs::create_symlink(at("a.dat"), at("link.dat"));
  const FileIdentity a = files_.identify(at("a.dat"));
  EXPECT_TRUE(a.regular);
  EXPECT_EQ(files_.identify(at("b.dat")), a);
  EXPECT_EQ(files_.identify(at("link.dat")), a);
  // Replaced by a new file under the same name: another file.
  std::ofstream(at("new.dat")) << "new";
  // The old file lives on as b.dat, so its inode number cannot be reused and the two identities
  // must differ.
  fs::rename(at("new.dat"), at("a.dat"));
  EXPECT_NE(files_.identify(at("a.dat")), a);
  EXPECT_EQ(files_.identify(at("missing.dat")), FileIdentity{});
  // A path through a regular file fails differently from a missing name, yet gives the same empty
  // identity.
  EXPECT_EQ(files_.identify(at("a.dat/below")), FileIdentity{});
  EXPECT_FALSE(files_.identify(folder_.string()).regular);
}

TEST_F(PosixStateFilesTest, APrivateNewFileIsTheUsersAloneWhateverTheUmask) {
  // With no mask, the mode seen below is the one asked for; a mask of 077 would turn even 0666
  // into 0600.
  const mode_t umask = ::umask(0);
  OutputFile file = files_.createPrivate(at("j.journal"), std::nullopt);
  ::umask(umask);
  struct stat info {};
  ASSERT_EQ(::fstat(file.handle, &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(fs::path(file.path).parent_path(), folder_);
  files_.write(file, "journal");
  files_.close(file);
  files_.rename(file, at("j.journal"));
  EXPECT_EQ(testing::readBytes(at("j.journal")), "journal");
  // One name is left, so the rename moved the file and left no temporary one behind.
  EXPECT_EQ(testing::namesIn(folder_), std::set<std::string>{"j.journal"});
}

TEST_F(PosixStateFilesTest, RemovingANameRemovesALinkNotItsTargetAndPassesWhenNothingIsThere) {
  std::ofstream(at("kept.dat")) << "kept";
  fs::create_symlink(at("kept.dat"), at("link"));
  files_.removeFile(at("link"));
  files_.removeFile(at("missing"));
  EXPECT_EQ(testing::namesIn(folder_), std::set<std::string>{"kept.dat"});
  fs::create_directory(at("folder"));
  EXPECT_THROW(files_.removeFile(at("folder")), RuntimeError);
}

TEST_F(PosixStateFilesTest, ARelativePathIsTakenFromTheWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const std::string relative = files_.absolutePath("out/chart.png");
  fs::current_path(before);
  // The working folder is reported with its links resolved, hence canonical. Neither "out" nor the
  // file exists, so the path is built without needing them.
  EXPECT_EQ(relative, fs::canonical(folder_).string() + "/out/chart.png");
  EXPECT_EQ(files_.absolutePath("/etc/x"), "/etc/x");
}

}  // namespace
}  // namespace tavimo::platform
