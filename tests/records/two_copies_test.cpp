// Two copies of the program on one data file, as two real processes on the real disk: saves at the
// same instant lose no edit (the data file's lock holds each save's read, merge and write
// together); where both changed one record, the one saving second is told at once and the other at
// its next save; a copy that waits for the lock shows nothing unless the wait passes its patience;
// and a lock taken on a file a save has replaced meanwhile is taken again on the new one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/errors.h"
#include "platform/posix/posix_files.h"
#include "records/data_file.h"
#include "records/record_file.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A copy of the program in a child process, driven round by round: each round it waits for its
// go, runs `round` (its data form's page switch), and answers with one byte.
class Copy {
 public:
  explicit Copy(const std::function<char(int)>& round) {
    if (::pipe(go_) != 0 || ::pipe(done_) != 0) return;
    pid_ = ::fork();
    if (pid_ != 0) {
      ::close(go_[0]);
      ::close(done_[1]);
      return;
    }
    ::close(go_[1]);
    ::close(done_[0]);
    for (int n = 0;; ++n) {
      char go = 0;
      if (::read(go_[0], &go, 1) != 1) ::_exit(0);
      char answer = 'x';
      try {
        answer = round(n);
      } catch (...) {
        answer = 'E';
      }
      if (::write(done_[1], &answer, 1) != 1) ::_exit(1);
    }
  }
  ~Copy() {
    ::close(go_[1]);
    ::close(done_[0]);
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
  }
  void go() const { EXPECT_EQ(::write(go_[1], "g", 1), 1); }
  char answer() const {
    char answer = 0;
    EXPECT_EQ(::read(done_[0], &answer, 1), 1);
    return answer;
  }

 private:
  pid_t pid_ = -1;
  int go_[2] = {-1, -1};
  int done_[2] = {-1, -1};
};

// Starts both copies' rounds at the same instant and gives their answers.
std::pair<char, char> together(const Copy& a, const Copy& b) {
  a.go();
  b.go();
  const char first = a.answer();
  return {first, b.answer()};
}

class TwoCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    ASSERT_FALSE(stateHome_.base().empty());
    path_ = (folder_ / "tavimo.dat").string();
    std::ofstream(path_, std::ios::binary) << formatDataFile({});
  }
  void TearDown() override { fs::remove_all(folder_); }
  core::RecordStore fileNow() const { return *parseDataFile(testing::readBytes(path_)); }

  fs::path folder_ = testing::makeTempFolder("two-copies");
  testing::StateHome stateHome_;
  std::string path_;
};

TEST_F(TwoCopiesTest, SavesAtTheSameInstantEachOfItsOwnRecordLoseNoEdit) {
  // Round 0: each copy opens its data form (loads); then each round it changes its own record
  // and saves (a page switch).
  const auto copy = [&](std::size_t record) {
    return [this, record, loaded = LoadedRecords{}](int round) mutable {
      platform::PosixFiles files;
      if (round == 0) {
        loaded.dataFilePath = path_;
        loadAllRecords(loaded, files);
        return 'k';
      }
      loaded.records[record].name = "copy " + std::to_string(record) + " " + std::to_string(round);
      saveAllRecords(loaded, files);
      return 'k';
    };
  };
  const Copy first(copy(1)), second(copy(2));
  ASSERT_EQ(together(first, second), std::make_pair('k', 'k'));
  int lost = 0;
  for (int round = 1; round <= 100; ++round) {
    ASSERT_EQ(together(first, second), std::make_pair('k', 'k')) << round;
    const auto records = fileNow();
    if (records[1].name != "copy 1 " + std::to_string(round) ||
        records[2].name != "copy 2 " + std::to_string(round))
      ++lost;
  }
  EXPECT_EQ(lost, 0) << "rounds of 100 that lost an edit";
}

TEST_F(TwoCopiesTest, WhereBothChangedOneRecordTheSecondIsToldAtOnceAndTheFirstAtItsNextSave) {
  // Round 0: each copy opens its data form (loads). Round 2n+1: each changes record 3 its own way
  // and saves; round 2n+2: each saves again without a change. The answers: 'o' when the save
  // overrode the other's change, 'l' when it learnt that its own gave way, '-' for neither.
  const auto copy = [&](const std::string& who) {
    return [this, who, loaded = LoadedRecords{}](int round) mutable {
      platform::PosixFiles files;
      if (round == 0) {
        loaded.dataFilePath = path_;
        loadAllRecords(loaded, files);
        return '-';
      }
      if (round % 2 == 1) loaded.records[3].name = who + " " + std::to_string(round);
      const auto overridden = saveAllRecords(loaded, files);
      const auto& lost = loaded.lostToAnotherCopy;
      if (overridden == std::vector<std::size_t>{3} && lost.empty()) return 'o';
      if (overridden.empty() && lost == std::vector<std::size_t>{3}) return 'l';
      if (overridden.empty() && lost.empty()) return '-';
      return '?';
    };
  };
  const Copy a(copy("a")), b(copy("b"));
  ASSERT_EQ(together(a, b), std::make_pair('-', '-'));
  for (int round = 1; round < 40; round += 2) {
    const auto [changedA, changedB] = together(a, b);
    // Exactly one overrode the other: the one that saved second.
    ASSERT_TRUE((changedA == 'o' && changedB == '-') || (changedA == '-' && changedB == 'o'))
        << round << ": " << changedA << changedB;
    const auto [nextA, nextB] = together(a, b);
    // The other learns of it now; the winner hears nothing more.
    EXPECT_EQ(nextA, changedA == 'o' ? '-' : 'l') << round;
    EXPECT_EQ(nextB, changedB == 'o' ? '-' : 'l') << round;
    const std::string winner = changedA == 'o' ? "a" : "b";
    EXPECT_EQ(fileNow()[3].name, winner + " " + std::to_string(round)) << round;
  }
}

// Another copy holds the lock a while: within the patience the save waits and goes through, past
// it the save fails (the error stop) with the file as it was. The holder says on a pipe that it
// lets go just before it ends, so the order of the two is seen without a clock: a save that went
// through came after it, one that gave up came before.
TEST_F(TwoCopiesTest, AWaitForTheLockIsSilentWithinThePatienceAndAFailurePastIt) {
  for (const auto& [held, patience, saves] :
       {std::tuple{600ms, 3000ms, true}, std::tuple{1500ms, 400ms, false}}) {
    int locked[2], released[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe2(released, O_NONBLOCK), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      platform::PosixFiles files;
      platform::FileLock lock = files.lockFile(path_);
      if (lock.handle < 0 || ::write(locked[1], "l", 1) != 1) ::_exit(1);
      std::this_thread::sleep_for(held);
      if (::write(released[1], "r", 1) != 1) ::_exit(1);
      ::_exit(0);  // the lock goes with the process
    }
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    const std::string before = testing::readBytes(path_);
    platform::PosixFiles files;
    files.setLockPatience(patience);
    LoadedRecords loaded;
    loaded.dataFilePath = path_;
    loaded.records[0].name = "waited";
    if (saves) {
      EXPECT_NO_THROW(saveAllRecords(loaded, files));
      EXPECT_EQ(fileNow()[0].name, "waited");
      EXPECT_EQ(::read(released[0], &byte, 1), 1) << "the save did not wait for the lock";
    } else {
      EXPECT_THROW(saveAllRecords(loaded, files), platform::RuntimeError);
      EXPECT_EQ(testing::readBytes(path_), before);
      EXPECT_EQ(::read(released[0], &byte, 1), -1) << "the save waited past its patience";
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    for (int fd : {locked[0], locked[1], released[0], released[1]}) ::close(fd);
  }
}

// A copy's save replaces the file (a new one renamed over it) while this copy waits for the lock
// of the old one: the lock this copy gets is on the file the path names now.
TEST_F(TwoCopiesTest, ALockOnAFileASaveReplacedMeanwhileIsTakenOnTheNewFile) {
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    platform::PosixFiles files;
    platform::FileLock lock = files.lockFile(path_);
    if (lock.handle < 0 || ::write(locked[1], "l", 1) != 1) ::_exit(1);
    std::this_thread::sleep_for(300ms);
    const std::string fresh = path_ + ".fresh";
    std::ofstream(fresh, std::ios::binary) << formatDataFile({});
    fs::rename(fresh, path_);
    std::this_thread::sleep_for(100ms);
    ::_exit(0);  // the lock on the old file goes with the process
  }
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  platform::PosixFiles files;
  platform::FileLock lock = files.lockFile(path_);
  ASSERT_GE(lock.handle, 0);
  struct stat held {
  }, named{};
  ASSERT_EQ(::fstat(lock.handle, &held), 0);
  ASSERT_EQ(::stat(path_.c_str(), &named), 0);
  EXPECT_EQ(held.st_ino, named.st_ino);
  // And it is held: another open of the path cannot take it.
  const int other = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  files.unlockFile(lock);
  int status = 0;
  ASSERT_EQ(::waitpid(saver, &status, 0), saver);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(locked[0]);
  ::close(locked[1]);
}

}  // namespace
}  // namespace tavimo::records
