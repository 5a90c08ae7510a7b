// Where two copies of the program changed one record, the copy whose change gave way learns of it
// at its next load or save, from a note in the state folder; no other copy is told, and no copy of
// a change made after seeing the other's.

#include "records/conflict_notes.h"

#include <gtest/gtest.h>

#include <vector>

#include "records/data_file.h"
#include "records/print_records.h"
#include "records/record_file.h"
#include "support/fake_files.h"

namespace tavimo::records {
namespace {

using testing::FakeFiles;
using Records = std::vector<std::size_t>;

const std::string kPath = "/data/tavimo.dat";

// A copy of the program with its data form open: it has loaded the file.
LoadedRecords opened(FakeFiles& files) {
  LoadedRecords copy;
  copy.dataFilePath = kPath;
  loadAllRecords(copy, files);
  return copy;
}

FakeFiles diskWithTheInitialFile() {
  FakeFiles files;
  files.put(kPath, formatDataFile({}));
  return files;
}

TEST(ConflictNotes, TheCopyWhoseChangeGaveWayIsToldAtItsNextSaveOnce) {
  FakeFiles files = diskWithTheInitialFile();
  LoadedRecords a = opened(files), b = opened(files);
  a.records[2].name = "a's";
  EXPECT_EQ(saveAllRecords(a, files), Records{});
  b.records[2].name = "b's";
  EXPECT_EQ(saveAllRecords(b, files), Records{2});  // b is told at once
  EXPECT_EQ(b.lostToAnotherCopy, Records{});

  EXPECT_EQ(saveAllRecords(a, files), Records{});
  EXPECT_EQ(a.lostToAnotherCopy, Records{2});  // a at its next save
  EXPECT_EQ(a.records[2].name, "b's");
  EXPECT_EQ(saveAllRecords(a, files), Records{});
  EXPECT_EQ(a.lostToAnotherCopy, Records{});  // once
  EXPECT_EQ(saveAllRecords(b, files), Records{});
  EXPECT_EQ(b.lostToAnotherCopy, Records{});
}

TEST(ConflictNotes, TheCopyWhoseChangeGaveWayIsToldAtItsNextLoad) {
  FakeFiles files = diskWithTheInitialFile();
  LoadedRecords a = opened(files), b = opened(files);
  a.records[2].name = "a's";
  a.records[7].name = "a's too";
  saveAllRecords(a, files);
  b.records[7].name = "b's";
  b.records[2].name = "b's";
  EXPECT_EQ(saveAllRecords(b, files), (Records{2, 7}));
  loadAllRecords(a, files);  // the data form opened again
  EXPECT_EQ(a.lostToAnotherCopy, (Records{2, 7}));
  loadAllRecords(a, files);
  EXPECT_EQ(a.lostToAnotherCopy, Records{});
}

TEST(ConflictNotes, ACopyThatChangesARecordAgainIsToldByItsOwnSavesMessageOnly) {
  FakeFiles files = diskWithTheInitialFile();
  LoadedRecords a = opened(files), b = opened(files);
  a.records[2].name = "a's";
  saveAllRecords(a, files);
  b.records[2].name = "b's";
  saveAllRecords(b, files);
  a.records[2].name = "a's again";
  EXPECT_EQ(saveAllRecords(a, files), Records{2});
  EXPECT_EQ(a.lostToAnotherCopy, Records{});
  // And b, whose change gave way now, learns of it in turn.
  saveAllRecords(b, files);
  EXPECT_EQ(b.lostToAnotherCopy, Records{2});
}

TEST(ConflictNotes, NoCopyIsToldOfAChangeMadeAfterSeeingItsOwn) {
  FakeFiles files = diskWithTheInitialFile();
  LoadedRecords a = opened(files);
  a.records[2].name = "a's";
  saveAllRecords(a, files);
  LoadedRecords b = opened(files);  // sees a's
  b.records[2].name = "b's";
  EXPECT_EQ(saveAllRecords(b, files), Records{});
  saveAllRecords(a, files);
  EXPECT_EQ(a.lostToAnotherCopy, Records{});
  EXPECT_EQ(a.records[2].name, "b's");
}

TEST(ConflictNotes, OnlyTheCopyThatWroteTheVersionThatGaveWayIsTold) {
  FakeFiles files = diskWithTheInitialFile();
  LoadedRecords a = opened(files), b = opened(files);
  a.records[2].name = "a's";
  saveAllRecords(a, files);
  LoadedRecords c = opened(files);  // a third copy, which has a's version and changes nothing
  c.records[4].name = "c's own";
  saveAllRecords(c, files);
  b.records[2].name = "b's";
  EXPECT_EQ(saveAllRecords(b, files), Records{2});
  saveAllRecords(c, files);
  EXPECT_EQ(c.lostToAnotherCopy, Records{});
  saveAllRecords(a, files);
  EXPECT_EQ(a.lostToAnotherCopy, Records{2});
}

TEST(ConflictNotes, ANoteOfAVersionWrittenAgainIsDoneWith) {
  FakeFiles files = diskWithTheInitialFile();
  LoadedRecords a = opened(files), b = opened(files);
  a.records[2].name = "x";
  saveAllRecords(a, files);
  b.records[2].name = "y";
  saveAllRecords(b, files);  // the note: "x" gave way
  // Another copy writes "x" again, having seen "y"; a fourth then changes it, having seen "x".
  LoadedRecords z = opened(files);
  z.records[2].name = "x";
  EXPECT_EQ(saveAllRecords(z, files), Records{});
  LoadedRecords w = opened(files);
  w.records[2].name = "w's";
  saveAllRecords(w, files);
  saveAllRecords(z, files);
  EXPECT_EQ(z.lostToAnotherCopy, Records{});  // no word of a note that is done with
}

TEST(ConflictNotes, WithoutAStateFolderToTrustTheSavesGoOnAndNoOneIsTold) {
  FakeFiles files = diskWithTheInitialFile();
  files.untrustedFolders.insert("/home/u/.local/state/tavimo");
  LoadedRecords a = opened(files), b = opened(files);
  a.records[2].name = "a's";
  saveAllRecords(a, files);
  b.records[2].name = "b's";
  EXPECT_EQ(saveAllRecords(b, files), Records{2});
  saveAllRecords(a, files);
  EXPECT_EQ(a.lostToAnotherCopy, Records{});
  EXPECT_EQ(files.disk.size(), 1u);
}

TEST(ConflictNotes, ReadNoMoreThanNotesCanHold) {
  FakeFiles files = diskWithTheInitialFile();
  const std::string path = conflictNotesPathFor(files, kPath);
  files.put(path, std::string(1 << 20, 'x'));
  EXPECT_EQ(readConflictNotes(files, kPath), ConflictNotes{});
  EXPECT_LT(files.largestStateRead, 1024u);
}

}  // namespace
}  // namespace tavimo::records
