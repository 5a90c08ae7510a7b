// The journal of a save written in place, over a disk in memory: its checksum, its replay before
// the load, the journals a load removes unused, and saves that meet one.

#include "platform/save/in_place_journal.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/errors.h"
#include "records/data_file.h"
#include "records/print_records.h"
#include "records/record_file.h"
#include "support/fake_files.h"

namespace tavimo::records {
namespace {

using platform::InPlaceJournal;
using testing::Crash;
using testing::FakeFiles;
using testing::FileStep;

const std::string kPath = "/data/tavimo.dat";

core::RecordStore storeNamed(const std::string& name) {
  core::RecordStore records;
  for (auto& r : records) r = {name, "1985", "12", "1"};
  return records;
}

const core::RecordStore kOld = storeNamed("old old old");
const core::RecordStore kNew = storeNamed("new new new");
const std::string kOldFile = formatDataFile(kOld);
const std::string kNewFile = formatDataFile(kNew);
// What a write in place cut short leaves: the new records' first bytes, the old ones after.
const std::string kTornFile = kNewFile.substr(0, 100) + kOldFile.substr(100);

// A disk holding the data file and nothing else; `save` takes the in-place road.
FakeFiles diskWith(const std::string& file, bool inPlace = true) {
  FakeFiles files;
  files.put(kPath, file);
  if (inPlace) files.refusing = FileStep::Create;
  return files;
}

// The journal of a write of `bytes` in place over the data file as it is on the disk.
void putJournal(FakeFiles& files, const std::string& bytes, const std::string& target = kPath) {
  files.put(platform::journalPathFor(files, kPath),
            platform::encodeJournal({target, files.identify(kPath), bytes}));
}

std::optional<core::RecordStore> loaded(FakeFiles& files) {
  LoadedRecords state;
  state.dataFilePath = kPath;
  loadAllRecords(state, files);
  return state.records;
}

std::set<std::string> paths(const FakeFiles& files) {
  std::set<std::string> out;
  for (const auto& [path, content] : files.disk) out.insert(path);
  return out;
}

TEST(InPlaceJournal, ReadsBackWholeAndAnyDamageFailsIt) {
  const InPlaceJournal journal{kPath, {1, 42, true}, kNewFile};
  const std::string stored = platform::encodeJournal(journal);
  EXPECT_EQ(platform::decodeJournal(stored), journal);
  // Each byte changed, in the heading, the lengths, the path, the inode, the bytes, the checksum.
  for (std::size_t at = 0; at < stored.size(); ++at) {
    std::string damaged = stored;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    EXPECT_EQ(platform::decodeJournal(damaged), std::nullopt) << "byte " << at;
  }
  // Cut short anywhere, or with a byte more.
  for (std::size_t length = 0; length < stored.size(); ++length)
    EXPECT_EQ(platform::decodeJournal(stored.substr(0, length)), std::nullopt) << length;
  EXPECT_EQ(platform::decodeJournal(stored + '\0'), std::nullopt);
}

TEST(InPlaceJournal, TheLoadWritesAValidJournalInPlaceFirstAndRemovesIt) {
  FakeFiles files = diskWith(kTornFile);
  putJournal(files, kNewFile);
  EXPECT_EQ(loaded(files), kNew);
  EXPECT_EQ(paths(files), std::set<std::string>{kPath});
  EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNewFile, kNewFile}));
  EXPECT_TRUE(files.openFiles.empty());
  EXPECT_EQ(files.calls,
            (std::vector<FileStep>{FileStep::Read, FileStep::OpenInPlace, FileStep::Write,
                                   FileStep::Truncate, FileStep::Flush, FileStep::Close,
                                   FileStep::RemoveFile, FileStep::FlushFolder, FileStep::Read}));
}

TEST(InPlaceJournal, AJournalThatFailsOrNamesAnotherFileIsRemovedAndTheFileLoadsAsItIs) {
  const struct {
    const char* what;
    std::function<void(FakeFiles&)> put;
  } cases[] = {
      {"a damaged checksum",
       [](FakeFiles& files) {
         putJournal(files, kNewFile);
         auto& journal = files.disk.at(journalPathFor(files, kPath));
         journal.data.back() ^= 0x01;
         journal.flushed = journal.data;
       }},
      {"another inode at the path",
       [](FakeFiles& files) {
         putJournal(files, kNewFile);
         files.disk.at(kPath).inode += 100;  // the file was replaced since
       }},
      {"another path in it", [](FakeFiles& files) { putJournal(files, kNewFile, "/data/x.dat"); }},
      {"an empty file", [](FakeFiles& files) { files.put(journalPathFor(files, kPath), ""); }},
  };
  for (const auto& c : cases) {
    FakeFiles files = diskWith(kOldFile);
    c.put(files);
    ASSERT_EQ(files.disk.size(), 2u) << c.what;
    EXPECT_EQ(loaded(files), kOld) << c.what;
    EXPECT_EQ(paths(files), std::set<std::string>{kPath}) << c.what;
    EXPECT_EQ(files.disk.at(kPath).data, kOldFile) << c.what;
  }
}

TEST(InPlaceJournal, AReplayThatFailsFailsTheLoadAndKeepsTheJournal) {
  for (const FileStep step :
       {FileStep::OpenInPlace, FileStep::Write, FileStep::Flush, FileStep::RemoveFile}) {
    FakeFiles files = diskWith(kTornFile);
    putJournal(files, kNewFile);
    const std::string journal = files.disk.at(journalPathFor(files, kPath)).data;
    files.failing = step;
    LoadedRecords state;
    state.dataFilePath = kPath;
    state.records = kOld;
    EXPECT_THROW(loadAllRecords(state, files), platform::RuntimeError) << static_cast<int>(step);
    EXPECT_EQ(state.records, kOld);
    EXPECT_EQ(files.disk.at(journalPathFor(files, kPath)).data, journal) << static_cast<int>(step);
    EXPECT_TRUE(files.openFiles.empty());
    // The next start, able to write, finishes it.
    files.failing.reset();
    EXPECT_EQ(loaded(files), kNew) << static_cast<int>(step);
  }
}

TEST(InPlaceJournal, ASaveThatMeetsAValidJournalFinishesItFirst) {
  for (const bool inPlace : {true, false}) {
    FakeFiles files = diskWith(kTornFile, inPlace);
    putJournal(files, kOldFile);
    LoadedRecords state;
    state.dataFilePath = kPath;
    state.records = kNew;
    saveAllRecords(state, files);
    EXPECT_EQ(paths(files), std::set<std::string>{kPath}) << inPlace;
    EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNewFile, kNewFile})) << inPlace;
  }
}

TEST(InPlaceJournal, AKillAtAnyStepOfASaveOverATornFileLeavesOneWholeSetOfRecords) {
  // A torn file whose journal holds the earlier save's records; a second save in place is
  // killed at each of its steps, each time keeping nothing of the unflushed bytes or their start.
  const core::RecordStore earlier = storeNamed("earlier");
  LoadedRecords state;
  state.dataFilePath = kPath;
  state.records = kNew;
  FakeFiles clean = diskWith(kTornFile);
  putJournal(clean, formatDataFile(earlier));
  saveAllRecords(state, clean);
  for (const std::optional<std::size_t> kept : {std::optional<std::size_t>{}, {std::size_t{100}}})
    for (std::size_t crashAt = 0; crashAt < clean.calls.size(); ++crashAt) {
      FakeFiles files = diskWith(kTornFile);
      putJournal(files, formatDataFile(earlier));
      files.crashAt = crashAt;
      files.crashKeepsWrittenUpTo = kept;
      EXPECT_THROW(saveAllRecords(state, files), Crash);
      FakeFiles next;
      next.disk = files.disk;
      const auto records = loaded(next);
      EXPECT_TRUE(records == earlier || records == kNew) << "crash before step " << crashAt;
      EXPECT_EQ(next.disk.count(journalPathFor(next, kPath)), 0u) << crashAt;
    }
}

TEST(InPlaceJournal, WithoutAStateFolderAWriteInPlaceIsRefusedAndAReplacementStillSaves) {
  for (const bool inPlace : {true, false}) {
    FakeFiles files = diskWith(kOldFile, inPlace);
    files.stateHome = "";
    LoadedRecords state;
    state.dataFilePath = kPath;
    state.records = kNew;
    if (inPlace) {
      EXPECT_THROW(saveAllRecords(state, files), platform::RuntimeError);
      EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kOldFile, kOldFile}));
    } else {
      saveAllRecords(state, files);
      EXPECT_EQ(files.disk.at(kPath).data, kNewFile);
    }
    EXPECT_EQ(paths(files), std::set<std::string>{kPath}) << inPlace;
    EXPECT_TRUE(files.openFiles.empty());
  }
}

TEST(InPlaceJournal, EachFileHasAJournalOfItsOwnInTheStateFolder) {
  FakeFiles files;
  const std::string journal = platform::journalPathFor(files, kPath);
  EXPECT_EQ(journal.rfind("/home/u/.local/state/tavimo/in-place-", 0), 0u) << journal;
  EXPECT_NE(platform::journalPathFor(files, "/data/other.dat"), journal);
  EXPECT_EQ(platform::journalPathFor(files, kPath), journal);
}

}  // namespace
}  // namespace tavimo::records
