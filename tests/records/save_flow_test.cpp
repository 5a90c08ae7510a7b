// The steps of a save over a disk in memory: the safe replacement, the write in place where the
// replacement is refused, failures and crashes at each step, and the leftovers of a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/errors.h"
#include "platform/replace_file.h"
#include "records/fake_files.h"

namespace tavimo::platform {
namespace {

using testing::Crash;
using testing::FakeFiles;
using testing::FileStep;
using enum testing::FileStep;

const std::string kPath = "/data/tavimo.dat";
const std::string kLong = "the old records, longer than the new ones\r\n";
const std::string kShort = "old\r\n";
const std::string kNew = "the new records\r\n";

std::vector<std::string> paths(const FakeFiles& files) {
  std::vector<std::string> out;
  for (const auto& [path, content] : files.disk) out.push_back(path);
  return out;
}

TEST(SaveFlow, TheReplacementKeepsTheIdentityBeforeTheFlushAndClosesBeforeTheRename) {
  FakeFiles files;
  files.put(kPath, kLong);
  replaceFile(files, kPath, kNew);
  EXPECT_EQ(files.calls, (std::vector<FileStep>{CheckWritable, RemoveLeftovers, Create, Write,
                                                KeepIdentity, Flush, Close, Rename, FlushFolder}));
  EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNew, kNew}));
  EXPECT_EQ(paths(files), std::vector<std::string>{kPath});
}

TEST(SaveFlow, ARefusedReplacementWritesTheFileInPlaceAndLeavesNoNewFile) {
  const std::vector<FileStep> inPlace{OpenInPlace, Write, Truncate, Flush, Close};
  const struct {
    FileStep refusing;
    std::vector<FileStep> before;  // the steps up to the write in place
  } cases[] = {
      // A folder the user may not write, a hard link: nothing is made.
      {Create, {CheckWritable, RemoveLeftovers, Create}},
      // An owner or attribute the new file cannot get: the new file goes first.
      {KeepIdentity, {CheckWritable, RemoveLeftovers, Create, Write, KeepIdentity, Remove}},
  };
  for (const auto& c : cases)
    for (const std::string& old : {kLong, kShort}) {
      FakeFiles files;
      files.put(kPath, old);
      files.refusing = c.refusing;
      replaceFile(files, kPath, kNew);
      auto expected = c.before;
      expected.insert(expected.end(), inPlace.begin(), inPlace.end());
      EXPECT_EQ(files.calls, expected) << static_cast<int>(c.refusing);
      // No tail of a longer old file is left behind the new bytes.
      EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNew, kNew})) << old;
      EXPECT_EQ(paths(files), std::vector<std::string>{kPath});
      EXPECT_TRUE(files.openFiles.empty());
    }
}

TEST(SaveFlow, AFailedStepInPlaceFailsTheSaveWithNothingLeftOpen) {
  const struct {
    FileStep failing;
    std::string flushed;  // what the disk keeps of the file
  } cases[] = {
      {OpenInPlace, kLong}, {Write, kLong}, {Truncate, kLong}, {Flush, kLong}, {Close, kNew},
  };
  for (const auto& c : cases) {
    FakeFiles files;
    files.put(kPath, kLong);
    files.refusing = Create;
    files.failing = c.failing;
    EXPECT_THROW(replaceFile(files, kPath, kNew), RuntimeError) << static_cast<int>(c.failing);
    EXPECT_EQ(files.disk.at(kPath).flushed, c.flushed) << static_cast<int>(c.failing);
    EXPECT_EQ(paths(files), std::vector<std::string>{kPath});
    EXPECT_TRUE(files.openFiles.empty()) << static_cast<int>(c.failing);
  }
}

TEST(SaveFlow, ACrashWhileWritingInPlaceLeavesTheOldOrTheWholeNewBytes) {
  FakeFiles clean;
  clean.put(kPath, kLong);
  clean.refusing = Create;
  replaceFile(clean, kPath, kNew);
  const auto flush = static_cast<std::size_t>(
      std::find(clean.calls.begin(), clean.calls.end(), Flush) - clean.calls.begin());
  ASSERT_LT(flush, clean.calls.size());
  for (std::size_t crashAt = 0; crashAt < clean.calls.size(); ++crashAt) {
    FakeFiles files;
    files.put(kPath, kLong);
    files.refusing = Create;
    files.crashAt = crashAt;
    EXPECT_THROW(replaceFile(files, kPath, kNew), Crash);
    EXPECT_EQ(files.disk.at(kPath).flushed, crashAt <= flush ? kLong : kNew)
        << "crash before step " << crashAt;
  }
}

TEST(SaveFlow, AFailedIdentityFailsTheSaveAndRemovesTheNewFile) {
  FakeFiles files;
  files.put(kPath, kLong);
  files.failing = KeepIdentity;
  const auto before = files.disk;
  EXPECT_THROW(replaceFile(files, kPath, kNew), RuntimeError);
  EXPECT_EQ(files.disk, before);
  EXPECT_TRUE(files.openFiles.empty());
  EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), OpenInPlace), 0);
}

TEST(SaveFlow, TheSaveAfterACrashRemovesTheNewFileItLeft) {
  FakeFiles crashed;
  crashed.put(kPath, kLong);
  crashed.crashAt = 6;  // after the flush, before the rename: the new file holds the records
  EXPECT_THROW(replaceFile(crashed, kPath, kNew), Crash);
  ASSERT_EQ(crashed.disk.size(), 2u);

  FakeFiles next;
  next.disk = crashed.disk;
  next.put(kPath + ".bak", "kept");  // not a name of the save's own
  replaceFile(next, kPath, kNew);
  EXPECT_EQ(paths(next), (std::vector<std::string>{kPath, kPath + ".bak"}));
  EXPECT_EQ(next.disk.at(kPath).data, kNew);
}

TEST(SaveFlow, AFailedRemovalOfLeftoversStillSaves) {
  FakeFiles files;
  files.put(kPath, kLong);
  files.put(FakeFiles::newPrefix(kPath) + "left", "from a crash");
  files.failing = RemoveLeftovers;
  replaceFile(files, kPath, kNew);
  EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNew, kNew}));
  EXPECT_EQ(files.disk.size(), 2u);
}

}  // namespace
}  // namespace tavimo::platform
