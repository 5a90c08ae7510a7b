// The steps of a save over a disk in memory: the safe replacement, the write in place where the
// replacement is refused, failures and crashes at each step, and the leftovers of a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/errors.h"
#include "platform/save/in_place_journal.h"
#include "platform/save/replace_file.h"
#include "support/fake_files.h"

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

TEST(SaveFlow, ARefusedReplacementWritesTheFileInPlaceBehindAJournalAndLeavesNoNewFile) {
  const std::vector<FileStep> journal{OpenInPlace,
                                      // The journal: the old bytes read, made beside its folder's
                                      // leftovers, flushed, renamed into place.
                                      Read, MakeStateFolder, RemoveLeftovers, CreatePrivate, Write,
                                      Flush, Close, Rename, FlushFolder};
  // The file itself, then the journal is done with. A file that shrinks has its new bytes on
  // the disk before the cut; one that grows is made as long as them first.
  const std::vector<FileStep> shrinking{Write, Flush,      Truncate,   Flush,
                                        Close, RemoveFile, FlushFolder};
  const std::vector<FileStep> growing{Truncate, Flush, Write,      Truncate,
                                      Flush,    Close, RemoveFile, FlushFolder};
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
      expected.insert(expected.end(), journal.begin(), journal.end());
      const auto& write = old.size() > kNew.size() ? shrinking : growing;
      expected.insert(expected.end(), write.begin(), write.end());
      EXPECT_EQ(files.calls, expected) << static_cast<int>(c.refusing);
      // No tail of a longer old file is left behind the new bytes.
      EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNew, kNew})) << old;
      EXPECT_EQ(paths(files), std::vector<std::string>{kPath});
      EXPECT_EQ(files.stateFolders, std::set<std::string>{"/home/u/.local/state/tavimo"});
      EXPECT_TRUE(files.openFiles.empty());
    }
}

// The steps of a write in place that runs to its end, and where the journal's rename is.
struct InPlaceRun {
  std::vector<FileStep> calls;
  std::size_t journalRename = 0;
  std::size_t journalFlushFolder = 0;
};

InPlaceRun cleanInPlaceRun() {
  FakeFiles clean;
  clean.put(kPath, kLong);
  clean.refusing = Create;
  replaceFile(clean, kPath, kNew);
  const auto& calls = clean.calls;
  const auto rename =
      static_cast<std::size_t>(std::find(calls.begin(), calls.end(), Rename) - calls.begin());
  return {calls, rename, rename + 1};
}

// What the file holds once the next start has replayed what journal the disk kept.
std::string afterReplay(const FakeFiles& crashed) {
  FakeFiles next;
  next.disk = crashed.disk;
  replayJournal(next, kPath);
  EXPECT_EQ(next.disk.count(journalPathFor(next, kPath)), 0u);
  return next.disk.at(kPath).data;
}

TEST(SaveFlow, AFailedStepInPlaceFailsTheSaveWithNothingLeftOpenAndTheFileOldOrNew) {
  const InPlaceRun run = cleanInPlaceRun();
  const std::size_t steps = run.calls.size();
  ASSERT_EQ(steps, 20u);
  for (std::size_t failingAt = 0; failingAt < steps; ++failingAt) {
    FakeFiles files;
    files.put(kPath, kLong);
    files.refusing = Create;
    files.failingAt = failingAt;
    // Leftovers only take room; the journal's removal may not reach the disk, and it then holds
    // what the file holds.
    if (run.calls[failingAt] == RemoveLeftovers || failingAt == steps - 1) {
      EXPECT_NO_THROW(replaceFile(files, kPath, kNew)) << "failing step " << failingAt;
      EXPECT_EQ(afterReplay(files), kNew) << failingAt;
      continue;
    }
    EXPECT_THROW(replaceFile(files, kPath, kNew), RuntimeError) << "failing step " << failingAt;
    EXPECT_TRUE(files.openFiles.empty()) << failingAt;
    // Once the journal stands, a failure leaves it for the next start, which writes it again.
    const bool journalStands = failingAt > run.journalFlushFolder;
    EXPECT_EQ(paths(files).size(), journalStands ? 2u : 1u) << failingAt;
    EXPECT_EQ(afterReplay(files), journalStands ? kNew : kLong) << failingAt;
  }
}

TEST(SaveFlow, AKillWhileWritingInPlaceLeavesTheOldOrTheWholeNewBytesOnceReplayed) {
  const InPlaceRun run = cleanInPlaceRun();
  // A crash keeps nothing of what was written since the last flush, or its first bytes (pages
  // the system wrote back on its own): "the new " and the rest of the old records.
  for (const std::optional<std::size_t> kept : {std::optional<std::size_t>{}, {std::size_t{8}}})
    for (std::size_t crashAt = 0; crashAt < run.calls.size(); ++crashAt) {
      FakeFiles files;
      files.put(kPath, kLong);
      files.refusing = Create;
      files.crashAt = crashAt;
      files.crashKeepsWrittenUpTo = kept;
      EXPECT_THROW(replaceFile(files, kPath, kNew), Crash);
      EXPECT_EQ(afterReplay(files), crashAt <= run.journalRename ? kLong : kNew)
          << "crash before step " << crashAt << (kept ? ", torn" : "");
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
