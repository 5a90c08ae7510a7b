// Symbolic links on the real disk: the data file's load and save and an output follow a link only
// when it belongs to the user who runs the program or to root, wherever the link is on the way (a
// chain of links, a folder's link, a sticky folder). The cases with another user's link need root,
// who makes the links and gives them away, and the user taro: they skip without them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/errors.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_outputs.h"
#include "platform/save/replace_file.h"
#include "platform/save/write_output.h"
#include "records/data_file.h"
#include "records/record_file.h"
#include "support/temp_folder.h"
#include "support/test_user.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kRoot = 0;
// lchown takes the bare number, with no account needed behind it; such a link belongs to a third
// user, neither root nor taro.
constexpr uid_t kNobody = 65534;

// Only the first of the ten records is filled, so its name alone tells whether a file holds the
// texts from before or after a save.
core::RecordStore recordsOf(const std::string& name) {
  core::RecordStore store;
  store[0] = {name, "1985", "3", "15"};
  return store;
}

// Each test gets a fresh folder of real files and links. put() and link() build the state of one
// case, loadAndSave() goes through a path, and the checks then look at the bytes behind the link,
// the link's own text and the names in the folder, where a leftover of the save would show.
class LinkOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::makeTempFolder("links");
    ASSERT_FALSE(folder_.empty());
    // Other users must be able to pass through this folder: one test loads and saves in it as
    // taro.
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string at(const std::string& name) const { return (folder_ / name).string(); }
  void put(const std::string& name, const std::string& bytes, mode_t mode = 0600) const {
    // Removing first makes a new file with the running user as its owner, even when the case
    // before gave the old one to taro. It also keeps the write from going through a link that
    // stands at this name.
    fs::remove(at(name));
    std::ofstream(at(name), std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(at(name).c_str(), mode), 0);
  }
  // A symbolic link at `name` to `to`, belonging to `owner`.
  void link(const std::string& name, const std::string& to, uid_t owner) const {
    fs::remove(at(name));
    fs::create_symlink(to, at(name));
    // lchown changes the link itself, where chown would change the file behind it; -1 leaves the
    // group as it is.
    ASSERT_EQ(::lchown(at(name).c_str(), owner, static_cast<gid_t>(-1)), 0);
  }
  std::string read(const std::string& name) const { return testing::readBytes(at(name)); }

  // Loads the records through `path` and saves them changed; true when both went through, false
  // when both failed.
  bool loadAndSave(const std::string& path, const std::string& newName) {
    LoadedRecords state;
    state.dataFilePath = path;
    bool loaded = true, saved = true;
    try {
      loadAllRecords(state, files_);
    } catch (const platform::RuntimeError& e) {
      loaded = false;
      // A failure of any other kind would also land here, so the text is checked: false must mean
      // that the link's owner was the reason.
      EXPECT_NE(std::string(e.what()).find("belongs to another user"), std::string::npos)
          << e.what();
    }
    // This is done after a refused load too, so that the save is tried by itself and has to refuse
    // on its own.
    state.records[0].name = newName;
    try {
      saveAllRecords(state, files_);
    } catch (const platform::RuntimeError& e) {
      saved = false;
      EXPECT_NE(std::string(e.what()).find("belongs to another user"), std::string::npos)
          << e.what();
    }
    // A link followed for the load but refused for the save, or the other way round, fails here,
    // whichever result the caller expects.
    EXPECT_EQ(loaded, saved) << path;
    return loaded && saved;
  }

  fs::path folder_;
  platform::PosixFiles files_;
};

TEST_F(LinkOwnerTest, RootFollowsItsOwnLinkAndNoOtherUsersToLoadOrSave) {
  const auto taro = testing::testUser();
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as the user taro";
  ASSERT_TRUE(taro.has_value()) << "root cannot make the user taro";
  const struct {
    const char* what;
    uid_t owner;
    bool followed;
  } cases[] = {
      {"root's link", kRoot, true},
      {"taro's link", taro->uid, false},
      {"nobody's link", kNobody, false},
  };
  for (const auto& c : cases) {
    put("root.dat", formatDataFile(recordsOf("root")));  // root's alone
    link("tavimo.dat", at("root.dat"), c.owner);
    EXPECT_EQ(loadAndSave(at("tavimo.dat"), "taro"), c.followed) << c.what;
    // A refused save must leave the bytes alone: through taro's link the file still says "root",
    // through root's own it says "taro", the new name.
    EXPECT_EQ(read("root.dat"), formatDataFile(recordsOf(c.followed ? "taro" : "root"))) << c.what;
    // The save has to replace the file behind the link; a new file renamed over the path it was
    // given would have destroyed the link.
    EXPECT_EQ(fs::read_symlink(at("tavimo.dat")), at("root.dat")) << c.what;
    EXPECT_EQ(testing::namesIn(folder_), (std::set<std::string>{"root.dat", "tavimo.dat"}))
        << c.what;
  }
}

// The refusal names the link and its owner, for the line the program writes on standard error
// beside the error stop: a team folder's link of a colleague's, a link on the way to the file.
TEST_F(LinkOwnerTest, ARefusedLinkIsNamedWithItsOwner) {
  const auto taro = testing::testUser();
  if (!taro) GTEST_SKIP() << "needs root and the user taro";
  ASSERT_EQ(::mkdir(at("team").c_str(), 02775), 0);
  put("root.dat", formatDataFile(recordsOf("root")));
  link("team/tavimo.dat", at("root.dat"), taro->uid);
  link("via", at("team"), kRoot);
  for (const std::string& path : {at("team/tavimo.dat"), at("via/tavimo.dat")}) {
    LoadedRecords state;
    state.dataFilePath = path;
    try {
      loadAllRecords(state, files_);
      ADD_FAILURE() << path << " loaded";
    } catch (const platform::LinkRefused& e) {
      // The link is named by its place after the links before it are resolved: root's link "via"
      // is followed, so via/tavimo.dat is reported as team/tavimo.dat.
      EXPECT_EQ(e.link(), at("team/tavimo.dat")) << path;
      EXPECT_EQ(e.owner(), "taro") << path;
      EXPECT_EQ(std::string(e.what()),
                "the symbolic link " + at("team/tavimo.dat") + " belongs to another user");
    }
  }
}

TEST_F(LinkOwnerTest, InAStickyFolderAUserFollowsTheirOwnAndRootsLinksOnly) {
  const auto taro = testing::testUser();
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as the user taro";
  ASSERT_TRUE(taro.has_value()) << "root cannot make the user taro";
  ASSERT_EQ(::mkdir(at("tmp").c_str(), 0700), 0);
  // The umask cuts the mode given to mkdir, so chmod sets 01777 in full: all users may write here,
  // and the sticky bit is on.
  ASSERT_EQ(::chmod(at("tmp").c_str(), 01777), 0);
  const struct {
    const char* what;
    uid_t owner;
    bool followed;
  } cases[] = {
      {"taro's own link", taro->uid, true},
      {"root's link", kRoot, true},
      {"nobody's link", kNobody, false},
  };
  for (const auto& c : cases) {
    put("tmp/taro.dat", formatDataFile(recordsOf("before")), 0644);
    // The file is taro's in each case, so only the owner of the link can decide the outcome.
    ASSERT_EQ(::chown(at("tmp/taro.dat").c_str(), taro->uid, taro->gid), 0);
    link("tmp/tavimo.dat", "taro.dat", c.owner);
    const int status = testing::runAs(*taro, [&] {
      // runAs reports by a status, so a refusal is turned into an exception: for nobody's link
      // loadAndSave returns false and the throw gives 1, while a followed link gives 0.
      if (!loadAndSave(at("tmp/tavimo.dat"), "after")) throw platform::RuntimeError("refused");
    });
    EXPECT_EQ(status, c.followed ? 0 : 1) << c.what;
    EXPECT_EQ(read("tmp/taro.dat"), formatDataFile(recordsOf(c.followed ? "after" : "before")))
        << c.what;
    EXPECT_EQ(fs::read_symlink(at("tmp/tavimo.dat")), "taro.dat") << c.what;
    EXPECT_EQ(testing::namesIn(at("tmp")), (std::set<std::string>{"taro.dat", "tavimo.dat"}))
        << c.what;
  }
}

TEST_F(LinkOwnerTest, EveryLinkOnTheWayMustBeTheUsersOrRoots) {
  const auto taro = testing::testUser();
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as the user taro";
  ASSERT_TRUE(taro.has_value()) << "root cannot make the user taro";
  ASSERT_EQ(::mkdir(at("kept").c_str(), 0700), 0);
  const struct {
    const char* what;
    uid_t first, second;  // the owners of the link named and of the link it leads to
    std::string path;     // to be loaded and saved
    bool followed;
  } cases[] = {
      {"a chain of root's links", kRoot, kRoot, "first.dat", true},
      {"root's link to taro's link", kRoot, taro->uid, "first.dat", false},
      {"taro's link to root's link", taro->uid, kRoot, "first.dat", false},
      {"root's links to the folder", kRoot, kRoot, "folder/records.dat", true},
      {"root's link to taro's link to the folder", kRoot, taro->uid, "folder/records.dat", false},
      {"taro's link to the folder, the file no link", taro->uid, kRoot, "folder/records.dat",
       false},
  };
  // Each case has two chains: first.dat to second.dat to kept/records.dat, and folder to second to
  // kept. c.first owns the link that the path names and c.second the next one, so in "root's link
  // to taro's link" the first step is allowed and the second refused.
  for (const auto& c : cases) {
    put("kept/records.dat", formatDataFile(recordsOf("before")));
    link("second.dat", "kept/records.dat", c.second);
    link("first.dat", "second.dat", c.first);
    link("second", "kept", c.second);
    link("folder", "second", c.first);
    EXPECT_EQ(loadAndSave(at(c.path), "after"), c.followed) << c.what;
    EXPECT_EQ(read("kept/records.dat"), formatDataFile(recordsOf(c.followed ? "after" : "before")))
        << c.what;
    EXPECT_EQ(testing::namesIn(at("kept")), std::set<std::string>{"records.dat"}) << c.what;
  }
}

TEST_F(LinkOwnerTest, AnOutputGoesThroughNoOtherUsersLink) {
  const auto taro = testing::testUser();
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as the user taro";
  ASSERT_TRUE(taro.has_value()) << "root cannot make the user taro";
  platform::PosixOutputs outputs;
  const std::string chart = "a chart";
  const struct {
    const char* what;
    std::string to;  // what the link points to
    uid_t owner;
    bool written;
  } cases[] = {
      {"root's link to a file", "root.png", kRoot, true},
      {"taro's link to root's file", "root.png", taro->uid, false},
      {"root's link to a device", "/dev/null", kRoot, true},
      {"taro's link to a device", "/dev/null", taro->uid, false},
      {"taro's link to no file", "missing.png", taro->uid, false},
  };
  for (const auto& c : cases) {
    put("root.png", "root's picture");
    link("out.png", c.to, c.owner);
    std::string refusal;
    try {
      platform::writeOutput(files_, outputs, at("out.png"), chart);
    } catch (const platform::RuntimeError& e) {
      refusal = e.what();
    }
    EXPECT_EQ(refusal.empty(), c.written) << c.what << ": " << refusal;
    if (!c.written) {
      EXPECT_EQ(refusal, "the symbolic link " + at("out.png") + " belongs to another user")
          << c.what;
    }
    // The picture changes in the first case only: the chart sent to /dev/null is accepted too, yet
    // root.png keeps its bytes.
    EXPECT_EQ(read("root.png"), c.written && c.to == "root.png" ? chart : "root's picture")
        << c.what;
    EXPECT_EQ(fs::read_symlink(at("out.png")), c.to) << c.what;
    // This also shows that writing through the link to no file did not create missing.png.
    EXPECT_EQ(testing::namesIn(folder_), (std::set<std::string>{"out.png", "root.png"})) << c.what;
  }
}

// Any user: links of the user's own, however they are written.
TEST_F(LinkOwnerTest, OwnLinksWithRelativeTextsAndFoldersAreFollowedToTheFile) {
  ASSERT_EQ(::mkdir(at("a").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(at("a/b").c_str(), 0700), 0);
  put("a/b/records.dat", formatDataFile(recordsOf("before")));
  fs::create_symlink("a/b", at("ab"));
  fs::create_symlink("../b/./records.dat", at("a/b/up.dat"));
  // The way goes from tavimo.dat to ab/up.dat, through ab to a/b/up.dat, whose text is read from
  // a/b: up to a, down to b again, and to records.dat.
  fs::create_symlink("ab/up.dat", at("tavimo.dat"));
  EXPECT_TRUE(loadAndSave(at("tavimo.dat"), "after"));
  // The ".." counts from where ab leads: from a/b to its parent a, then into b. Cutting "ab/.."
  // out of the text would give b/records.dat, which does not exist.
  EXPECT_TRUE(loadAndSave(at("ab/../b/records.dat"), "again"));
  EXPECT_EQ(read("a/b/records.dat"), formatDataFile(recordsOf("again")));
  EXPECT_EQ(testing::namesIn(at("a/b")), (std::set<std::string>{"records.dat", "up.dat"}));
  EXPECT_EQ(files_.resolveLinks(at("tavimo.dat")), at("a/b/records.dat"));
  EXPECT_EQ(files_.resolveLinks(at("a/b/records.dat")), at("a/b/records.dat"));
}

TEST_F(LinkOwnerTest, ALoopOfLinksFailsTheLoadAndTheSave) {
  fs::create_symlink("two", at("one"));
  fs::create_symlink("one", at("two"));
  LoadedRecords state;
  state.dataFilePath = at("one");
  EXPECT_THROW(loadAllRecords(state, files_), platform::RuntimeError);
  EXPECT_THROW(saveAllRecords(state, files_), platform::RuntimeError);
  // Neither link was replaced by a file, and the failed save left nothing beside them.
  EXPECT_EQ(testing::namesIn(folder_), (std::set<std::string>{"one", "two"}));
}

// /dev/stdout and /proc/self/fd/N are the system's links to an open file, whose texts name no
// path ("pipe:[4026]"): the system follows them.
TEST_F(LinkOwnerTest, TheSystemsLinksToAnOpenFileReachIt) {
  int ends[2];
  // O_NONBLOCK keeps the test from hanging: the write end is still open at the read below, so an
  // empty pipe would make it wait, but now it returns -1 at once.
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  platform::PosixOutputs outputs;
  const std::string path = "/proc/self/fd/" + std::to_string(ends[1]);
  EXPECT_NO_THROW(platform::writeOutput(files_, outputs, path, "through the pipe"));
  std::string got(64, '\0');
  const ssize_t n = ::read(ends[0], got.data(), got.size());
  ::close(ends[0]);
  ::close(ends[1]);
  // Checked after both ends are closed, so that a failure leaks no descriptor, and before the
  // resize, where -1 would become a huge size.
  ASSERT_GE(n, 0);
  got.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(got, "through the pipe");
}

}  // namespace
}  // namespace tavimo::records
