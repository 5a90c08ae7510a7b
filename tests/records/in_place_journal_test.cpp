// The journal of a save written in place, over a disk in memory: its checksums, its replay before
// the load, the journals a load removes unused (a later save among them), the journals it passes
// over, and saves that meet one.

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

// The journal of a write in place of `bytes` over the data file when it held `old`: the file as
// it is now when it holds `old` still, else as it was before it changed.
void putJournal(FakeFiles& files, const std::string& bytes, const std::string& old,
                const std::string& target = kPath) {
  platform::FileState before = files.fileState(kPath);
  if (files.disk.at(kPath).data != old) {
    before.size = old.size();
    before.changed = 0;  // earlier than any change of the fake disk
  }
  files.put(platform::journalPathFor(files, kPath),
            platform::encodeJournal({target, before, old, bytes}));
}

// The data file's bytes changed where it is (the same inode), as a write in place changes them.
void rewrite(FakeFiles& files, const std::string& bytes) {
  auto& content = files.disk.at(kPath);
  content.data = content.flushed = bytes;
  content.changedFlushed = ++content.changed;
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
  const InPlaceJournal journal{
      kPath, {{1, 42, true, true, 7, true, 1234567890123}, 130, 1234567891000}, kOldFile, kNewFile};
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
  putJournal(files, kNewFile, kOldFile);
  EXPECT_EQ(loaded(files), kNew);
  EXPECT_EQ(paths(files), std::set<std::string>{kPath});
  EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{kNewFile, kNewFile}));
  EXPECT_TRUE(files.openFiles.empty());
  // The journal's heading, the file, the journal whole, the write in place; then the load.
  EXPECT_EQ(files.calls, (std::vector<FileStep>{
                             FileStep::Read, FileStep::Read, FileStep::Read, FileStep::OpenInPlace,
                             FileStep::Write, FileStep::Truncate, FileStep::Flush, FileStep::Close,
                             FileStep::RemoveFile, FileStep::FlushFolder, FileStep::Read}));
  EXPECT_EQ(files.locks, (std::vector<std::string>{"lock " + kPath, "unlock"}));
}

TEST(InPlaceJournal, EveryStateAWriteInPlaceCanLeaveEndsWithTheNewRecords) {
  // Old and new of other lengths, and a write that grows the file: it is first made as long as
  // the new bytes, the new part zeros.
  const std::string oldFile = formatDataFile(storeNamed("o"));
  const std::string newFile = formatDataFile(storeNamed("new and longer"));
  const std::string grown = oldFile + std::string(newFile.size() - oldFile.size(), '\0');
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"grown, nothing written yet", grown},
      {"the new bytes written up to a point", newFile.substr(0, 50) + grown.substr(50)},
      {"pages of the new bytes here and there",
       newFile.substr(0, 20) + grown.substr(20, 30) + newFile.substr(50)},
      {"written whole", newFile},
  };
  for (const auto& c : cases) {
    FakeFiles files = diskWith(oldFile);
    putJournal(files, newFile, oldFile);
    rewrite(files, c.file);
    EXPECT_EQ(loaded(files), storeNamed("new and longer")) << c.what;
    EXPECT_EQ(files.disk.at(kPath), (FakeFiles::Content{newFile, newFile})) << c.what;
    EXPECT_EQ(paths(files), std::set<std::string>{kPath}) << c.what;
  }
}

TEST(InPlaceJournal, AFileSavedSinceIsNeverWrittenOverByTheJournal) {
  // A torn file that another copy of the program (another user's, who has no way to this journal)
  // loaded and saved with a change of its own; the file written anew with the old bytes.
  const core::RecordStore theirs = storeNamed("theirs");
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"saved with a change of its own", formatDataFile(theirs)},
      {"the old bytes written again since", kOldFile},
      {"torn, then one record changed", kTornFile.substr(0, 200) + "x" + kTornFile.substr(201)},
  };
  for (const auto& c : cases) {
    FakeFiles files = diskWith(kOldFile);
    putJournal(files, kNewFile, kOldFile);
    rewrite(files, c.file);
    const auto records = loaded(files);
    EXPECT_EQ(files.disk.at(kPath).data, c.file) << c.what;
    EXPECT_EQ(paths(files), std::set<std::string>{kPath}) << c.what;
    EXPECT_EQ(records, parseDataFile(c.file)) << c.what;
  }
  // The old bytes untouched since the journal (the write had not begun): the new ones go in.
  FakeFiles files = diskWith(kOldFile);
  putJournal(files, kNewFile, kOldFile);
  EXPECT_EQ(loaded(files), kNew);
}

TEST(InPlaceJournal, AJournalThatFailsOrNamesAnotherFileIsRemovedAndTheFileLoadsAsItIs) {
  // A torn file with a journal that would make it whole, but for what each case does to it.
  const struct {
    const char* what;
    std::function<void(FakeFiles&)> change;
  } cases[] = {
      {"a damaged checksum",
       [](FakeFiles& files) {
         auto& journal = files.disk.at(journalPathFor(files, kPath));
         journal.data.back() ^= 0x01;
         journal.flushed = journal.data;
       }},
      {"another inode at the path",
       [](FakeFiles& files) {
         files.disk.at(kPath).inode += 100;  // the file was replaced since
       }},
      {"another path in it",
       [](FakeFiles& files) { putJournal(files, kNewFile, kOldFile, "/data/x.dat"); }},
      {"a heading that claims more bytes than the file can have",
       [](FakeFiles& files) {
         putJournal(files, std::string(10 * kOldFile.size(), 'x'), kOldFile);
       }},
      {"an empty file", [](FakeFiles& files) { files.put(journalPathFor(files, kPath), ""); }},
  };
  for (const auto& c : cases) {
    FakeFiles files = diskWith(kTornFile);
    putJournal(files, kNewFile, kOldFile);
    c.change(files);
    ASSERT_EQ(files.disk.size(), 2u) << c.what;
    EXPECT_EQ(loaded(files), parseDataFile(kTornFile)) << c.what;
    EXPECT_EQ(paths(files), std::set<std::string>{kPath}) << c.what;
    EXPECT_EQ(files.disk.at(kPath).data, kTornFile) << c.what;
  }
}

TEST(InPlaceJournal, AReplayThatFailsFailsTheLoadAndKeepsTheJournal) {
  for (const FileStep step :
       {FileStep::OpenInPlace, FileStep::Write, FileStep::Flush, FileStep::RemoveFile}) {
    FakeFiles files = diskWith(kTornFile);
    putJournal(files, kNewFile, kOldFile);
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
    // Torn by a write of the old records over the new ones.
    FakeFiles files = diskWith(kTornFile, inPlace);
    putJournal(files, kOldFile, kNewFile);
    LoadedRecords state;
    state.dataFilePath = kPath;
    state.bytesAsLoaded = *readDataFields(kOldFile);  // as loaded once the journal is done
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
  const std::string earlierFile = formatDataFile(earlier);
  const std::string torn = earlierFile.substr(0, 100) + kOldFile.substr(100);
  LoadedRecords state;
  state.dataFilePath = kPath;
  state.records = kNew;
  FakeFiles clean = diskWith(torn);
  putJournal(clean, earlierFile, kOldFile);
  LoadedRecords counted = state;  // a save makes what it wrote the next save's baseline
  saveAllRecords(counted, clean);
  for (const std::optional<std::size_t> kept : {std::optional<std::size_t>{}, {std::size_t{100}}})
    for (std::size_t crashAt = 0; crashAt < clean.calls.size(); ++crashAt) {
      FakeFiles files = diskWith(torn);
      putJournal(files, earlierFile, kOldFile);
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

TEST(InPlaceJournal, AJournalInAFolderNotTheUsersOwnIsPassedOverWithANoticeAndStaysUnread) {
  FakeFiles files = diskWith(kTornFile);
  putJournal(files, kOldFile, kNewFile);
  const std::string journal = journalPathFor(files, kPath);
  files.untrustedFolders.insert(journal.substr(0, journal.rfind('/')));
  // The file loads as it is, at every start, and the journal is neither used nor removed.
  for (int start = 0; start < 2; ++start) EXPECT_EQ(loaded(files), parseDataFile(kTornFile));
  EXPECT_EQ(files.disk.at(kPath).data, kTornFile);
  EXPECT_TRUE(files.disk.count(journal));
  EXPECT_EQ(files.notices, std::vector<std::string>(2, journal + " is not used"));
  // A save that has to write in place has no journal of its own to write: it fails, the file as
  // it was.
  LoadedRecords state;
  state.dataFilePath = kPath;
  state.records = kNew;
  EXPECT_THROW(saveAllRecords(state, files), platform::RuntimeError);
  EXPECT_EQ(files.disk.at(kPath).data, kTornFile);
}

TEST(InPlaceJournal, NoMoreOfAJournalIsReadThanAJournalOfTheFileCanHold) {
  // A journal whose heading claims new bytes ten times as long as the file: its heading only.
  FakeFiles files = diskWith(kTornFile);
  putJournal(files, std::string(10 * kOldFile.size(), 'x'), kOldFile);
  EXPECT_EQ(loaded(files), parseDataFile(kTornFile));
  EXPECT_LT(files.largestStateRead, 8192u);
  // A whole one: its heading, and the new and the old bytes, each no longer than the file.
  FakeFiles whole = diskWith(kTornFile);
  putJournal(whole, kNewFile, kOldFile);
  EXPECT_EQ(loaded(whole), kNew);
  EXPECT_LE(whole.largestStateRead, 8192u + 2 * kTornFile.size());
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
