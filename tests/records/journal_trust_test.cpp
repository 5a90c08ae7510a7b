// The journal of a save in place on the real disk, where another user, a file made anew or a save
// since meets it: a journal is read only from a state folder of the user's own that no one else
// may write, and only when it is a regular file of the user's (anything else is passed over with a
// line on standard error, at every start, and never stops the program); a file made since under
// the freed inode number is another file; a journal is never written over a save that came after
// it; root's journal of a user's file is kept in that user's state folder, where whoever opens the
// file next finds it, and root trusts it there for that user's files alone; a copy that loads while
// another writes in place waits and finds the file whole; and no more
// of a journal is read than a journal of the file can hold. The cases with a second user need root
// and the user taro (made when missing): they skip without them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/errors.h"
#include "platform/posix/posix_files.h"
#include "platform/save/in_place_journal.h"
#include "records/data_file.h"
#include "records/record_file.h"
#include "support/captured_stderr.h"
#include "support/killing_files.h"
#include "support/state_home.h"
#include "support/temp_folder.h"
#include "support/test_user.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;
using testing::TestUser;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

core::RecordStore storeNamed(const std::string& name, std::size_t repeat = 1) {
  core::RecordStore records;
  std::string long_name;
  for (std::size_t i = 0; i < repeat; ++i) long_name += name;
  for (auto& r : records) r = {long_name, "1985", "3", "15"};
  return records;
}

// Throws unless `holds`: in a child process, the way to fail it.
void require(bool holds, const std::string& what) {
  if (!holds) throw platform::RuntimeError("not so: " + what);
}

core::RecordStore load(const std::string& path, platform::Files& files) {
  LoadedRecords loaded;
  loaded.dataFilePath = path;
  loadAllRecords(loaded, files);
  return loaded.records;
}

class JournalTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    ASSERT_FALSE(stateHome_.base().empty());
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    target_ = (folder_ / "tavimo.dat").string();
  }
  void TearDown() override {
    fs::remove_all(folder_);
    if (!taroHome_.empty()) fs::remove_all(taroHome_);
  }

  // Taro, with a home of his own for the test (0755, his); skips without him.
  std::optional<TestUser> taro() {
    const auto user = testing::testUser();
    if (user && taroHome_.empty()) {
      taroHome_ = testing::makeTempFolder("taro-home");
      taroUidSeen_ = user->uid;
      ::chmod(taroHome_.c_str(), 0755);
      ::chown(taroHome_.c_str(), user->uid, user->gid);
    }
    return user;
  }
  // A folder under taro's home, made with this owner and mode (each folder on the way taro's).
  std::string makeFolder(const std::string& below, uid_t owner, mode_t mode) const {
    fs::path at = taroHome_;
    for (const auto& part : fs::path(below)) {
      at /= part;
      if (!fs::exists(at)) {
        fs::create_directory(at);
        ::chown(at.c_str(), taroUid_(), taroGid_());
      }
    }
    ::chown(at.c_str(), owner, owner == kNobody ? kNoGroup : static_cast<gid_t>(-1));
    ::chmod(at.c_str(), mode);
    return at.string();
  }
  // Taro's home is the test's: where root leaves the journal of taro's file, and where taro's
  // start looks for it beside his own state folder.
  void homesOfTheTest(platform::PosixFiles& files) const {
    // Taro's id as root knows it: the child that runs as taro cannot look him up again.
    files.setHomeOf([home = taroHome_.string(), taro = taroUidSeen_](std::uint32_t user) {
      return user == taro ? home : std::string("/nonexistent");
    });
  }
  uid_t taroUid_() const { return testing::testUser()->uid; }
  gid_t taroGid_() const { return testing::testUser()->gid; }

  // Where the journal of `target` is in the running user's own state folder.
  static std::string ownJournalPath(platform::Files& files, const std::string& target) {
    for (const auto& place : platform::journalPlacesFor(files, target))
      if (!place.owner) return place.path;
    return "";
  }
  // Taro's data file in his home, holding `records`, with a second name, so that a save writes it
  // in place.
  std::string tarosLinkedFile(const core::RecordStore& records) const {
    const std::string dataFolder = makeFolder("data", taroUidSeen_, 0755);
    const std::string data = dataFolder + "/tavimo.dat";
    putFile(data, formatDataFile(records));
    ::chown(data.c_str(), taroUidSeen_, taroGid_());
    fs::create_hard_link(data, dataFolder + "/second name.dat");
    return data;
  }
  // Root's save of `records` over `data`, killed halfway through its write in place.
  void killRootsSaveHalfway(const std::string& data, const core::RecordStore& records) const {
    testing::KillingFiles killed;
    homesOfTheTest(killed.disk());
    killed.killMidWriteOf = data;
    LoadedRecords roots;
    roots.dataFilePath = data;
    roots.records = records;
    ASSERT_EQ(testing::runInChild(std::nullopt, [&] { saveAllRecords(roots, killed); }), -1);
  }

  void putFile(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The journal a write in place of `records` over `target` as it is now would leave, had it been
  // killed before its first byte: the next load would write `records` in place.
  std::string journalOf(platform::Files& files, const std::string& target,
                        const core::RecordStore& records) const {
    return platform::encodeJournal({files.absolutePath(target), files.fileState(target),
                                    testing::readBytes(target), formatDataFile(records)});
  }

  fs::path folder_ = testing::makeTempFolder("trust");
  testing::StateHome stateHome_;
  fs::path taroHome_;
  uid_t taroUidSeen_ = 0;
  std::string target_;
};

// Root run with XDG_STATE_HOME inside taro's home, as sudo -E keeps it: taro's folder is no state
// folder of root's. A journal planted there is not applied (at any start), one line says so, and
// a save that would write in place finds no folder for its own journal and stops, the file as it
// was, nothing of root's made in taro's home.
TEST_F(JournalTrustTest, RootPassesOverAJournalInAStateFolderInsideAnotherUsersHome) {
  const auto user = taro();
  if (!user) GTEST_SKIP() << "needs root and the user taro";
  const std::string taroState = makeFolder(".local/state", user->uid, 0755);
  const std::string taroFolder = makeFolder(".local/state/tavimo", user->uid, 0700);
  ::setenv("XDG_STATE_HOME", taroState.c_str(), 1);  // set back by stateHome_
  putFile(target_, formatDataFile(storeNamed("root's")));
  ::chmod(target_.c_str(), 0600);
  fs::create_hard_link(target_, folder_ / "second name.dat");  // a save then writes in place
  const std::string before = testing::readBytes(target_);

  platform::PosixFiles files;
  const std::string journal = platform::journalPathFor(files, target_);
  putFile(journal, journalOf(files, target_, storeNamed("taro's")));
  ::chown(journal.c_str(), user->uid, user->gid);

  core::RecordStore first, second;
  const std::string said = testing::capturedStderr([&] {
    first = load(target_, files);
    second = load(target_, files);
    platform::PosixFiles nextStart;
    EXPECT_EQ(load(target_, nextStart), storeNamed("root's"));
  });
  EXPECT_EQ(first, storeNamed("root's"));
  EXPECT_EQ(second, storeNamed("root's"));
  EXPECT_EQ(testing::readBytes(target_), before);
  EXPECT_TRUE(fs::exists(journal));
  const std::string line =
      "tavimo: " + taroFolder + " is not used: a folder of taro's, not of root's\n";
  EXPECT_EQ(said, line + line);  // once a start

  LoadedRecords state;
  state.dataFilePath = target_;
  loadAllRecords(state, files);
  state.records[0].name = "root's change";
  EXPECT_THROW(saveAllRecords(state, files), platform::RuntimeError);
  EXPECT_EQ(testing::readBytes(target_), before);
  EXPECT_EQ(testing::namesIn(taroFolder), std::set<std::string>{fs::path(journal).filename()});

  // With no tavimo folder there yet, root makes none inside taro's folder.
  fs::remove_all(taroFolder);
  platform::PosixFiles again;
  const std::string refused = testing::capturedStderr(
      [&] { EXPECT_THROW(saveAllRecords(state, again), platform::RuntimeError); });
  EXPECT_EQ(refused, "tavimo: " + taroFolder + " is not made: inside a folder of taro's\n");
  EXPECT_FALSE(fs::exists(taroFolder));
  EXPECT_EQ(testing::readBytes(target_), before);
}

// Taro's own run: a tavimo/ state folder others may write or that is another user's, a journal
// that is a link, another user's file or no regular file, are all passed over with one line each
// start, and the data file loads as it is.
TEST_F(JournalTrustTest, AUsersRunPassesOverWhatAnotherUserCouldHavePutInItsStateFolder) {
  const auto user = taro();
  if (!user) GTEST_SKIP() << "needs root and the user taro";
  const std::string dataFolder = makeFolder("data", user->uid, 0755);
  const std::string data = dataFolder + "/tavimo.dat";
  putFile(data, formatDataFile(storeNamed("taro's")));
  ::chown(data.c_str(), user->uid, user->gid);
  const std::string before = testing::readBytes(data);

  enum Kind { Planted, Link, RootsFile, Fifo };
  const struct {
    const char* what;
    uid_t folderOwner;
    mode_t folderMode;
    Kind kind;
    std::string why;
  } cases[] = {
      {"a folder others may write", user->uid, 0777, Planted, "a folder others may write"},
      {"another user's folder", kNobody, 0755, Planted, "a folder of nobody's, not of taro's"},
      {"a link in the user's folder", user->uid, 0700, Link, "a symbolic link"},
      {"root's file in the user's folder", user->uid, 0700, RootsFile,
       "a file of root's, not of taro's"},
      {"a FIFO in the user's folder", user->uid, 0700, Fifo, "not a regular file"},
  };
  const std::string stateHome = makeFolder("state", user->uid, 0755);
  for (const auto& c : cases) {
    fs::remove_all(stateHome + "/tavimo");
    const std::string folder = makeFolder("state/tavimo", c.folderOwner, 0700);
    ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    platform::PosixFiles files;
    const std::string journal = ownJournalPath(files, data);
    const std::string planted = journalOf(files, data, storeNamed("planted"));
    switch (c.kind) {
      case Planted:
        putFile(journal, planted);
        ::chown(journal.c_str(), c.folderOwner, static_cast<gid_t>(-1));
        break;
      case Link: {
        const std::string elsewhere = dataFolder + "/journal elsewhere";
        putFile(elsewhere, planted);
        ::chown(elsewhere.c_str(), user->uid, user->gid);
        fs::create_symlink(elsewhere, journal);
        ::lchown(journal.c_str(), user->uid, user->gid);
        break;
      }
      case RootsFile:
        putFile(journal, planted);
        ::chmod(journal.c_str(), 0644);
        break;
      case Fifo:
        ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
        ::chown(journal.c_str(), user->uid, user->gid);
        break;
    }
    ::chmod(folder.c_str(), c.folderMode);
    const std::string said = taroHome_.string() + "/said";
    const int status = testing::runAs(*user, [&] {
      std::string text = testing::capturedStderr([&] {
        for (int start = 0; start < 2; ++start) {
          platform::PosixFiles taros;
          require(load(data, taros) == storeNamed("taro's"), "the file as it is");
        }
      });
      std::ofstream(said) << text;
    });
    EXPECT_EQ(status, 0) << c.what;
    EXPECT_EQ(testing::readBytes(data), before) << c.what;
    const std::string where = c.kind == Planted ? folder : journal;
    const std::string line = "tavimo: " + where + " is not used: " + c.why + "\n";
    EXPECT_EQ(testing::readBytes(said), line + line) << c.what;
    struct stat left {};
    EXPECT_EQ(::lstat(journal.c_str(), &left), 0) << c.what << ": left where it is";
  }
  ::setenv("XDG_STATE_HOME", stateHome_.folder().c_str(), 1);
}

// A save in place killed halfway leaves its journal; the file is then removed and a backup copied
// in its place, which ext4 gives the freed inode number. The journal is of another file: the
// backup keeps its bytes, and the journal is removed.
TEST_F(JournalTrustTest, AFileMadeSinceUnderTheFreedInodeNumberIsNeverWrittenOverByTheJournal) {
  const std::string second = (folder_ / "second name.dat").string();
  int reused = 0;
  // Six rounds, and more until a number came back once: beside other tests making files at the
  // same moment, the freed number may go to one of theirs.
  for (int round = 0; round < 6 || (reused == 0 && round < 60); ++round) {
    // A backup of other records, or of the very records the killed save was writing over.
    const core::RecordStore backup = storeNamed(round % 2 == 0 ? "backup" : "old");
    putFile(target_, formatDataFile(storeNamed("old")));
    fs::create_hard_link(target_, second);
    testing::KillingFiles killed;
    killed.killMidWriteOf = target_;
    LoadedRecords saving;
    saving.dataFilePath = target_;
    saving.records = storeNamed("new");
    ASSERT_EQ(testing::runInChild(std::nullopt, [&] { saveAllRecords(saving, killed); }), -1);
    platform::PosixFiles files;
    ASSERT_TRUE(fs::exists(platform::journalPathFor(files, target_)));
    const platform::FileIdentity killedFile = files.identify(target_);

    // rm tavimo.dat "second name.dat"; cp backup tavimo.dat
    fs::remove(target_);
    fs::remove(second);
    putFile(target_, formatDataFile(backup));
    const platform::FileIdentity restored = files.identify(target_);
    if (restored.inode == killedFile.inode) ++reused;
    EXPECT_NE(restored, killedFile) << round;

    EXPECT_EQ(load(target_, files), backup) << round;
    EXPECT_EQ(testing::readBytes(target_), formatDataFile(backup)) << round;
    EXPECT_FALSE(fs::exists(platform::journalPathFor(files, target_))) << round;
  }
  // What the test is about: the number came back (on ext4, every time). A file system that gives
  // no freed number to the next file (tmpfs, where /tmp may be) cannot show the fault.
  RecordProperty("inode numbers reused", reused);
  if (reused == 0)
    GTEST_SKIP() << "the file system of " << folder_ << " gave no freed inode number to a new file";
}

// Root saves taro's file with a second name, in place, and is killed halfway: the journal is in
// taro's own state folder (~/.local/state/tavimo, made for him, his alone), whatever his
// $XDG_STATE_HOME, and whoever opens the file next, taro or root, finds it whole.
TEST_F(JournalTrustTest, WhoeverOpensAUsersFileNextAfterRootsKilledWriteFindsItWhole) {
  const auto user = taro();
  if (!user) GTEST_SKIP() << "needs root and the user taro";
  const core::RecordStore kOld = storeNamed("o", 3000), kNew = storeNamed("n", 3000);
  for (const bool taroFirst : {true, false}) {
    SCOPED_TRACE(taroFirst ? "taro opens it next" : "root opens it next");
    fs::remove_all(taroHome_);
    fs::create_directory(taroHome_);
    ::chmod(taroHome_.c_str(), 0755);
    ::chown(taroHome_.c_str(), user->uid, user->gid);
    const std::string data = tarosLinkedFile(kOld);
    const std::string taroOwnState = makeFolder("elsewhere", user->uid, 0700);
    killRootsSaveHalfway(data, kNew);
    platform::PosixFiles roots;
    homesOfTheTest(roots);
    const std::string torn = testing::readBytes(data);
    ASSERT_NE(torn, formatDataFile(kOld));
    ASSERT_NE(torn, formatDataFile(kNew));

    const fs::path folder = taroHome_ / ".local/state/tavimo";
    const std::string journal = platform::journalPathFor(roots, data);
    ASSERT_EQ(fs::path(journal).parent_path(), folder);
    for (const fs::path& made : {taroHome_ / ".local", taroHome_ / ".local/state", folder}) {
      struct stat info {};
      ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
      EXPECT_EQ(info.st_uid, user->uid) << made;
      EXPECT_EQ(info.st_mode & 07777, 0700U) << made;
    }
    struct stat info {};
    ASSERT_EQ(::lstat(journal.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, user->uid);
    EXPECT_EQ(info.st_mode & 07777, 0600U);

    if (taroFirst) {
      EXPECT_EQ(testing::runAs(*user,
                               [&] {
                                 ::setenv("XDG_STATE_HOME", taroOwnState.c_str(), 1);
                                 platform::PosixFiles taros;
                                 homesOfTheTest(taros);
                                 require(load(data, taros) == kNew, "the new records whole");
                               }),
                0);
    } else {
      platform::PosixFiles files;
      homesOfTheTest(files);
      EXPECT_EQ(load(data, files), kNew);
    }
    EXPECT_EQ(testing::readBytes(data), formatDataFile(kNew));
    EXPECT_FALSE(fs::exists(journal));
  }
}

// Root trusts a user's state folder for that user's files alone: a journal planted in taro's
// folder for root's own file, or for a file of nobody's whose home is taro's, is not applied.
TEST_F(JournalTrustTest, RootTrustsAUsersStateFolderOnlyForThatUsersOwnFiles) {
  const auto user = taro();
  if (!user) GTEST_SKIP() << "needs root and the user taro";
  const std::string folder = makeFolder(".local/state/tavimo", user->uid, 0700);
  const struct {
    const char* whose;
    uid_t owner;
    std::string said;  // on standard error
  } cases[] = {
      {"root's file", 0, ""},
      {"nobody's file", kNobody,
       "tavimo: " + folder + " is not used: a folder of taro's, not of nobody's\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.whose);
    putFile(target_, formatDataFile(storeNamed("as it is")));
    ::chown(target_.c_str(), c.owner, static_cast<gid_t>(-1));
    const std::string before = testing::readBytes(target_);
    platform::PosixFiles files;
    files.setHomeOf([home = taroHome_.string()](std::uint32_t) { return home; });
    const std::string planted =
        folder + "/" + fs::path(ownJournalPath(files, target_)).filename().string();
    putFile(planted, journalOf(files, target_, storeNamed("planted")));
    ::chown(planted.c_str(), user->uid, user->gid);
    ::chmod(planted.c_str(), 0600);
    const std::string said =
        testing::capturedStderr([&] { EXPECT_EQ(load(target_, files), storeNamed("as it is")); });
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(testing::readBytes(target_), before);
    EXPECT_TRUE(fs::exists(planted));
    fs::remove(planted);
  }
}

// As above, but taro's start looks elsewhere than where root left the journal (his home has
// moved since): he loads the torn file and saves a change of his. Root's next start then leaves
// taro's save as it is. (The old and new records are of one length, and so is taro's change, so
// that only the bytes, not the length, tell taro's save from the torn file.)
TEST_F(JournalTrustTest, AJournalIsNeverWrittenOverASaveThatCameAfterIt) {
  const auto user = taro();
  if (!user) GTEST_SKIP() << "needs root and the user taro";
  const std::string data = tarosLinkedFile(storeNamed("o", 1200000));
  const std::string taroState = makeFolder("state", user->uid, 0700);
  killRootsSaveHalfway(data, storeNamed("n", 1200000));
  platform::PosixFiles files;
  homesOfTheTest(files);
  ASSERT_TRUE(fs::exists(platform::journalPathFor(files, data)));

  ASSERT_EQ(testing::runAs(*user,
                           [&] {
                             ::setenv("XDG_STATE_HOME", taroState.c_str(), 1);
                             platform::PosixFiles taros;
                             LoadedRecords state;
                             state.dataFilePath = data;
                             loadAllRecords(state, taros);
                             state.records[4].year = "1999";
                             saveAllRecords(state, taros);
                           }),
            0);
  const std::string taroSaved = testing::readBytes(data);
  ASSERT_EQ(parseDataFile(taroSaved)->at(4).year, "1999");
  ASSERT_EQ(taroSaved.size(), formatDataFile(storeNamed("o", 1200000)).size());

  const auto records = load(data, files);
  EXPECT_EQ(records[4].year, "1999");
  EXPECT_EQ(testing::readBytes(data), taroSaved);
  EXPECT_FALSE(fs::exists(platform::journalPathFor(files, data)));
}

// While root writes taro's 12 MB file in place (paused halfway), taro's load waits for root's lock
// and then finds the new records whole, never the torn file.
TEST_F(JournalTrustTest, AnotherCopysLoadWaitsForAWriteInPlaceAndFindsTheFileWhole) {
  const auto user = taro();
  if (!user) GTEST_SKIP() << "needs root and the user taro";
  const std::string data = tarosLinkedFile(storeNamed("o", 1200000));
  const std::string taroState = makeFolder("state", user->uid, 0700);
  const core::RecordStore kNew = storeNamed("n", 1100000);

  int paused[2];
  ASSERT_EQ(::pipe(paused), 0);
  testing::KillingFiles slow;
  homesOfTheTest(slow.disk());
  slow.pauseMidWriteOf = data;
  slow.pause = std::chrono::milliseconds(1500);
  slow.pausedSignal = paused[1];
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    LoadedRecords roots;
    roots.dataFilePath = data;
    roots.records = kNew;
    try {
      saveAllRecords(roots, slow);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(paused[0], &byte, 1), 1);  // halfway through the write in place
  // The writer is paused halfway through the file: a load that did not wait for its lock would
  // find the file torn, and taro has no journal that could mend it.
  const int status = testing::runAs(*user, [&] {
    ::setenv("XDG_STATE_HOME", taroState.c_str(), 1);
    platform::PosixFiles taros;
    require(load(data, taros) == kNew, "the new records whole");
  });
  int writerStatus = -1;
  ASSERT_EQ(::waitpid(writer, &writerStatus, 0), writer);
  ::close(paused[0]);
  ::close(paused[1]);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(WIFEXITED(writerStatus) && WEXITSTATUS(writerStatus) == 0);
  EXPECT_EQ(testing::readBytes(data), formatDataFile(kNew));
}

// A 3 GiB file where the journal would be (sparse, so the test costs no disk): the load reads its
// heading only, drops it, and loads the file, in little memory.
TEST_F(JournalTrustTest, AHugeFileWhereTheJournalWouldBeIsNeverReadWhole) {
  putFile(target_, formatDataFile(storeNamed("kept")));
  platform::PosixFiles files;
  const std::string journal = platform::journalPathFor(files, target_);
  files.makeStateFolder(fs::path(journal).parent_path().string(), std::nullopt);
  {
    const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The memory the load takes on top of what the child has from the test process: its
    // highest resident size before and after, in kilobytes.
    struct rusage before {
    }, after{};
    ::getrusage(RUSAGE_SELF, &before);
    try {
      platform::PosixFiles own;
      if (load(target_, own) != storeNamed("kept")) ::_exit(2);
    } catch (...) {
      ::_exit(1);
    }
    ::getrusage(RUSAGE_SELF, &after);
    ::_exit(after.ru_maxrss - before.ru_maxrss < 64 * 1024 ? 0 : 3);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "3: it took 64 MB or more";
  EXPECT_FALSE(fs::exists(journal));  // the user's own, and no journal: removed
  EXPECT_EQ(testing::readBytes(target_), formatDataFile(storeNamed("kept")));
}

}  // namespace
}  // namespace tavimo::records
