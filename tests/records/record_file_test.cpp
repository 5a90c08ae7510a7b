// The load and the save over a disk in memory: failures and crashes at every step.

#include "records/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "records/data_file.h"
#include "records/data_lines.h"
#include "records/print_records.h"
#include "support/fake_files.h"

namespace tavimo::records {
namespace {

using testing::Crash;
using testing::FakeFiles;
using testing::FileStep;

const std::string kPath = "/data/tavimo.dat";
using testing::lines;

// One filled line and nine empty ones make the ten: the number given to lines() counts the empty
// lines after the text.
const std::string kOldFile = lines("\"Old\",\"1970\",\"1\",\"2\"\r\n", 9);

// This copy's records after it loaded kOldFile and changed two of them.
LoadedRecords stateWith(const std::string& name) {
  // The save needs both sides: bytesAsLoaded says what the file held, the records what this copy
  // holds now. Records 1 to 8 stay empty, as in kOldFile, and so count as unchanged.
  LoadedRecords state;
  state.dataFilePath = kPath;
  state.bytesAsLoaded = *readDataFields(kOldFile);
  state.records[0] = {name, "1985", "12", "1"};
  state.records[9] = {"山田　太郎", "2000", "5", "05"};
  return state;
}

TEST(LoadAllRecords, FillsTheStoreFromTheFile) {
  FakeFiles files;
  files.put(kPath, kOldFile);
  // The store is filled beforehand, so the load has to overwrite it: record 9 is empty in the file
  // and may not keep its earlier texts.
  LoadedRecords state = stateWith("before");
  loadAllRecords(state, files);
  EXPECT_EQ(state.records[0], (core::BirthdayRecord{"Old", "1970", "1", "2"}));
  EXPECT_EQ(state.records[9], core::BirthdayRecord{});
}

TEST(LoadAllRecords, AMissingUnreadableOrShortFileFailsAndChangesNothing) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    std::optional<FileStep> failing;
  } cases[] = {
      {"missing", std::nullopt, std::nullopt},
      {"unreadable", kOldFile, FileStep::Read},
      {"nine lines", lines("", 9), std::nullopt},
  };
  for (const auto& c : cases) {
    FakeFiles files;
    if (c.file) files.put(kPath, *c.file);
    files.failing = c.failing;
    const auto diskBefore = files.disk;
    LoadedRecords state = stateWith("kept");
    EXPECT_THROW(loadAllRecords(state, files), platform::RuntimeError) << c.what;
    // This holds for the nine lines too, where the reading works and only the tenth record is
    // missing: the store is not left half filled.
    EXPECT_EQ(state.records, stateWith("kept").records) << c.what;
    EXPECT_EQ(files.disk, diskBefore) << c.what;  // never creates the file
  }
}

TEST(LoadAllRecords, ReadsNoFurtherThanTheTenRecordsNeed) {
  // Pieces of 7 bytes; the read fails after the 40th piece, long before the end of the junk.
  const std::string junk(100000, 'x');
  // The name alone takes 40000 / 7, about 5715 pieces. Its limit of 20000 pieces, 140000 bytes, is
  // enough for the ten records but still ends before the junk does.
  const std::string longName(40000, 'N');
  const struct {
    const char* what;
    std::string file;
    std::string firstName;
    std::optional<std::size_t> failsAfter;
  } cases[] = {
      {"ten lines, then junk", kOldFile + junk, "Old", 40},
      {"an eleventh line", kOldFile + "\"K\",\"2000\",\"1\",\"1\"\r\n", "Old", 40},
      // A long field is read whole, however many pieces it takes.
      {"a long first name", lines("\"" + longName + "\",\"1\",\"2\",\"3\"\r\n", 9) + junk, longName,
       20000},
      {"ends with the last field", lines("", 9) + "\"\",\"\",\"\",\"Z", "", std::nullopt},
  };
  for (const auto& c : cases) {
    FakeFiles files;
    files.put(kPath, c.file);
    files.readFailsAfter = c.failsAfter;
    LoadedRecords state;
    state.dataFilePath = kPath;
    ASSERT_NO_THROW(loadAllRecords(state, files)) << c.what;
    EXPECT_EQ(state.records[0].name, c.firstName) << c.what;
    // parseDataFile gets the whole file, so stopping early must not change the result; the
    // comparison also fails if it returns no records.
    EXPECT_EQ(state.records, parseDataFile(c.file)) << c.what;
  }
}

TEST(SaveAllRecords, AFileOnlyLoadedIsSavedInItsOwnBytes) {
  // 纊 as ED 40 (not its standard FA 5C), ≒ as 87 90 (not 81 E0), a Ctrl-Z at the very end.
  const std::string file =
      lines("\"\xed\x40\",\"\x87\x90\",\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\"\r\n", 8);
  FakeFiles files;
  files.put(kPath, file + "\x1a");
  LoadedRecords state;
  state.dataFilePath = kPath;
  loadAllRecords(state, files);
  // Nothing was edited, so the loaded bytes go back as they were, without the Ctrl-Z, which comes
  // after the tenth line and belongs to no record.
  saveAllRecords(state, files);
  EXPECT_EQ(files.disk.at(kPath).data, file);

  // An edited field is written in the standard codes; the others keep theirs.
  state.records[0].year = "≒≒";
  saveAllRecords(state, files);
  EXPECT_EQ(files.disk.at(kPath).data,
            lines("\"\xed\x40\",\"\x81\xe0\x81\xe0\",\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\"\r\n", 8));
}

TEST(SaveAllRecords, ReplacesTheFileAndLeavesNothingElse) {
  FakeFiles files;
  files.put(kPath, kOldFile);
  LoadedRecords state = stateWith("New");
  saveAllRecords(state, files);
  ASSERT_EQ(files.disk.size(), 1u);
  const auto& saved = files.disk.at(kPath);
  EXPECT_EQ(saved.data, formatDataFile(state.records));
  EXPECT_EQ(saved.flushed, saved.data);
  EXPECT_TRUE(files.openFiles.empty());
}

TEST(SaveAllRecords, AnEleventhLineIsGoneAfterLoadAndSave) {
  FakeFiles files;
  files.put(kPath, kOldFile + "\"Eleventh\",\"1\",\"2\",\"3\"\r\n");
  LoadedRecords state;
  state.dataFilePath = kPath;
  loadAllRecords(state, files);
  saveAllRecords(state, files);
  EXPECT_EQ(files.disk.at(kPath).data, kOldFile);
}

// Each step listed fails once, up to the rename. FlushFolder is not among them: it comes when the
// new file is already in place, and its failure does not fail the save.
TEST(SaveAllRecords, AFailedStepLeavesTheOldFileWholeAndNoNewFile) {
  // CheckWritable: a read-only file; Create: a read-only folder; Write: a full disk.
  for (FileStep step : {FileStep::CheckWritable, FileStep::Create, FileStep::Write, FileStep::Flush,
                        FileStep::Close, FileStep::Rename}) {
    FakeFiles files;
    files.put(kPath, kOldFile);
    const auto diskBefore = files.disk;
    files.failing = step;
    LoadedRecords state = stateWith("New");
    EXPECT_THROW(saveAllRecords(state, files), platform::RuntimeError) << static_cast<int>(step);
    EXPECT_EQ(files.disk, diskBefore) << static_cast<int>(step);
    EXPECT_EQ(state.records, stateWith("New").records) << static_cast<int>(step);
    // No file may stay open, even when the close itself is the step that fails.
    EXPECT_TRUE(files.openFiles.empty()) << static_cast<int>(step);
  }
}

TEST(SaveAllRecords, ATextCodePage932CannotHoldFailsBeforeAnythingIsWritten) {
  FakeFiles files;
  files.put(kPath, kOldFile);
  LoadedRecords state = stateWith("😀");
  EXPECT_THROW(saveAllRecords(state, files), platform::RuntimeError);
  // Read is the only call: the text is encoded before CheckWritable and Create, so there is no new
  // file to clean up.
  EXPECT_EQ(files.calls, std::vector<FileStep>{FileStep::Read});  // the file as it is now
  EXPECT_EQ(files.disk.at(kPath).data, kOldFile);
}

TEST(SaveAllRecords, ACrashAtAnyPointLeavesTheOldOrTheNewFileWhole) {
  const LoadedRecords state = stateWith("New");
  FakeFiles clean;
  clean.put(kPath, kOldFile);
  // A save can change the state it is given, so each run works on a copy and `state` keeps the
  // records to compare with.
  LoadedRecords first = state;
  saveAllRecords(first, clean);
  const auto& steps = clean.calls;
  // The run without a crash gives the order of the steps, and the rename's index divides the old
  // file from the new. Without a rename the index would equal the size, and the check below would
  // stop the test.
  const auto rename = static_cast<std::size_t>(
      std::find(steps.begin(), steps.end(), FileStep::Rename) - steps.begin());
  ASSERT_LT(rename, steps.size());

  LoadedRecords old;
  old.records[0] = {"Old", "1970", "1", "2"};
  for (std::size_t crashAt = 0; crashAt < steps.size(); ++crashAt) {
    FakeFiles files;
    files.put(kPath, kOldFile);
    files.crashAt = crashAt;
    LoadedRecords saving = state;
    EXPECT_THROW(saveAllRecords(saving, files), Crash);
    // After the power comes back, the next start loads what the disk kept.
    FakeFiles afterwards;
    // Only the disk is carried over, so the reload has no crash set.
    afterwards.disk = files.disk;
    LoadedRecords reloaded;
    reloaded.dataFilePath = kPath;
    loadAllRecords(reloaded, afterwards);
    // crashAt is the first step that no longer happens. At the rename's own index the old file is
    // still in place; one step later the new one is.
    EXPECT_EQ(reloaded.records, crashAt <= rename ? old.records : state.records)
        << "crash before step " << crashAt;
  }
}

TEST(SaveAllRecords, AFailedFolderFlushStillCountsAsSaved) {
  FakeFiles files;
  files.put(kPath, kOldFile);
  files.failing = FileStep::FlushFolder;
  LoadedRecords state = stateWith("New");
  EXPECT_NO_THROW(saveAllRecords(state, files));
  EXPECT_EQ(files.disk.at(kPath).data, formatDataFile(state.records));
  // The folder flush was tried, as the last step, and its failure passed over: the rename had
  // already put the new records at kPath, so an exception would report a save as failed whose file
  // is there.
  EXPECT_EQ(files.calls.back(), FileStep::FlushFolder);
}

}  // namespace
}  // namespace tavimo::records
