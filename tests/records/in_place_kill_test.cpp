// Saves in place killed for real: a data file with a second name (so that the save writes it where
// it is) is saved by a child process that SIGKILLs itself before each step of the save (a 1.2 MB
// file), or halfway through writing the file (12 MB). The next load must find the old or the new
// records whole.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/posix_files.h"
#include "platform/save/in_place_journal.h"
#include "records/data_file.h"
#include "records/record_file.h"
#include "support/killing_files.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;

core::RecordStore storeNamed(char letter, std::size_t length) {
  core::RecordStore records;
  for (auto& r : records) r = {std::string(length, letter), "1985", "3", "15"};
  return records;
}

// Records of names this long; the new ones are shorter, so the save also cuts the file.
struct Sizes {
  std::size_t oldName, newName;
};
constexpr Sizes kMegabyte{120000, 110000};
constexpr Sizes kTwelveMegabytes{1200000, 1100000};

// How a child process ended: the signal that killed it, or 0 when it exited with status 0.
int saveInChild(testing::KillingFiles& files, LoadedRecords state) {  // the child saves a copy
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    try {
      saveAllRecords(state, files);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

class InPlaceKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    ASSERT_FALSE(stateHome_.base().empty());
    state_.dataFilePath = (folder_ / "tavimo.dat").string();
  }
  void useSizes(Sizes sizes) {
    old_ = storeNamed('o', sizes.oldName);
    oldBytes_ = formatDataFile(old_);
    state_.records = storeNamed('n', sizes.newName);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The old records under two names: the save cannot rename a new file over one of them.
  void putOldFile() {
    fs::remove(folder_ / "other name.dat");
    std::ofstream(state_.dataFilePath, std::ios::binary | std::ios::trunc) << oldBytes_;
    fs::create_hard_link(state_.dataFilePath, folder_ / "other name.dat");
  }
  core::RecordStore load() {
    LoadedRecords loaded;
    loaded.dataFilePath = state_.dataFilePath;
    platform::PosixFiles files;
    loadAllRecords(loaded, files);
    return loaded.records;
  }
  std::string journal() {
    platform::PosixFiles files;
    return platform::journalPathFor(files, state_.dataFilePath);
  }
  static mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }

  fs::path folder_ = testing::makeTempFolder("kill");
  testing::StateHome stateHome_;
  LoadedRecords state_;
  core::RecordStore old_;
  std::string oldBytes_;
};

TEST_F(InPlaceKillTest, AKillBeforeAnyStepLeavesTheOldOrTheNewRecordsForTheNextLoad) {
  useSizes(kMegabyte);
  const core::RecordStore& kOld = old_;
  const core::RecordStore& kNew = state_.records;
  putOldFile();
  testing::KillingFiles clean;
  ASSERT_EQ(saveInChild(clean, state_), 0);
  EXPECT_EQ(load(), kNew);
  // The steps, from a run in this process on the same kind of file.
  putOldFile();
  LoadedRecords counted = state_;  // a save makes what it wrote the next save's baseline
  saveAllRecords(counted, clean);
  const auto& steps = clean.steps;
  ASSERT_EQ(std::count(steps.begin(), steps.end(), "openInPlace"), 1);
  ASSERT_EQ(std::count(steps.begin(), steps.end(), "createPrivate"), 1);
  const auto journalRename =
      static_cast<std::size_t>(std::find(steps.begin(), steps.end(), "rename") - steps.begin());
  ASSERT_LT(journalRename, steps.size());
  EXPECT_EQ(modeOf(stateHome_.folder() + "/tavimo"), 0700u);

  for (std::size_t killBefore = 0; killBefore < steps.size(); ++killBefore) {
    putOldFile();
    testing::KillingFiles files;
    files.killBefore = killBefore;
    EXPECT_EQ(saveInChild(files, state_), SIGKILL) << "before " << steps[killBefore];
    if (killBefore > journalRename && steps[killBefore] != "removeFile" &&
        killBefore + 1 < steps.size()) {
      EXPECT_EQ(modeOf(journal()), 0600u) << "before " << steps[killBefore];
    }
    EXPECT_EQ(load(), killBefore > journalRename ? kNew : kOld)
        << "killed before step " << killBefore << ", " << steps[killBefore];
    EXPECT_FALSE(fs::exists(journal())) << killBefore;
    EXPECT_EQ(testing::readBytes(folder_ / "other name.dat"),
              testing::readBytes(state_.dataFilePath));
  }
}

TEST_F(InPlaceKillTest, AKillHalfwayThroughTheFileLeavesItTornUntilTheLoadWritesTheJournal) {
  useSizes(kTwelveMegabytes);
  const core::RecordStore& kOld = old_;
  const core::RecordStore& kNew = state_.records;
  putOldFile();
  testing::KillingFiles files;
  files.killMidWriteOf = state_.dataFilePath;
  ASSERT_EQ(saveInChild(files, state_), SIGKILL);
  // Torn: the first half of the new bytes, then the old ones, and still ten records.
  const std::string& oldBytes = oldBytes_;
  const std::string newBytes = formatDataFile(kNew);
  const std::string torn = testing::readBytes(state_.dataFilePath);
  EXPECT_EQ(torn, newBytes.substr(0, newBytes.size() / 2) + oldBytes.substr(newBytes.size() / 2));
  const auto tornRecords = parseDataFile(torn);
  ASSERT_TRUE(tornRecords);
  EXPECT_NE(*tornRecords, kOld);
  EXPECT_NE(*tornRecords, kNew);
  EXPECT_EQ(modeOf(journal()), 0600u);
  EXPECT_EQ(modeOf(stateHome_.folder() + "/tavimo"), 0700u);

  EXPECT_EQ(load(), kNew);
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_EQ(testing::readBytes(folder_ / "other name.dat"), newBytes);
  EXPECT_EQ(testing::namesIn(stateHome_.folder() + "/tavimo"), std::set<std::string>{});
}

TEST_F(InPlaceKillTest, AJournalLeftForAFileReplacedSinceIsRemovedUnused) {
  useSizes(kMegabyte);
  putOldFile();
  testing::KillingFiles files;
  files.killMidWriteOf = state_.dataFilePath;
  ASSERT_EQ(saveInChild(files, state_), SIGKILL);
  ASSERT_TRUE(fs::exists(journal()));
  // Another program puts a file of its own at the path, renamed over the torn one.
  const core::RecordStore replacement = storeNamed('r', 10);
  const fs::path other = folder_ / "from another program";
  std::ofstream(other, std::ios::binary) << formatDataFile(replacement);
  fs::rename(other, state_.dataFilePath);

  EXPECT_EQ(load(), replacement);
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_EQ(testing::readBytes(state_.dataFilePath), formatDataFile(replacement));
}

}  // namespace
}  // namespace tavimo::records
