// The save when another copy of the program has saved the same data file since this copy loaded
// it: record by record, this copy's change × the file's change.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "records/data_file.h"
#include "records/data_lines.h"
#include "records/print_records.h"
#include "records/record_file.h"
#include "support/fake_files.h"

namespace tavimo::records {
namespace {

using testing::FakeFiles;
using testing::FileStep;
using testing::kEmptyLine;
using testing::repeat;

const std::string kPath = "/data/tavimo.dat";

std::string line(const std::string& name, const std::string& year, const std::string& month,
                 const std::string& day) {
  return "\"" + name + "\",\"" + year + "\",\"" + month + "\",\"" + day + "\"\r\n";
}

// 纊 and ≒ in their second codes (ED 40, 87 90), which a save must not re-encode unasked.
const std::string kNecKanji = "\xed\x40";
const std::string kNecNearlyEqual = "\x87\x90";

struct RecordCase {
  const char* what;
  std::string loaded;                           // the record's line when this copy loaded
  std::optional<core::BirthdayRecord> changed;  // this copy's texts, when it changed them
  std::optional<std::string> fileNow;           // the line another copy saved meanwhile
  std::string saved;                            // the line the save writes
  bool overridden;                              // both changed it, differently
};

// One save over ten records, each record a case.
const RecordCase kCases[10] = {
    {"neither: the loaded bytes stay", line(kNecKanji, "1970", "1", "2"), std::nullopt,
     std::nullopt, line(kNecKanji, "1970", "1", "2"), false},
    {"mine: only the changed field is encoded anew", line(kNecNearlyEqual, "1971", "1", "1"),
     core::BirthdayRecord{"≒", "1971", "11", "1"}, std::nullopt,
     line(kNecNearlyEqual, "1971", "11", "1"), false},
    {"theirs: in the file's bytes", line("Jiro", "1972", "2", "2"), std::nullopt,
     line(kNecKanji, "1982", "2", "2"), line(kNecKanji, "1982", "2", "2"), false},
    {"both, the same: no word of it", line("Saburo", "1973", "3", "3"),
     core::BirthdayRecord{"Saburo", "1973", "3", "13"}, line("Saburo", "1973", "3", "13"),
     line("Saburo", "1973", "3", "13"), false},
    {"both, differently: mine wins", line("Shiro", "1974", "4", "4"),
     core::BirthdayRecord{"Shiro", "1974", "4", "14"}, line("Shiro", "1984", "4", "4"),
     line("Shiro", "1974", "4", "14"), true},
    {"neither, empty", kEmptyLine, std::nullopt, std::nullopt, kEmptyLine, false},
    {"theirs: emptied there", line("Goro", "1976", "6", "6"), std::nullopt, kEmptyLine, kEmptyLine,
     false},
    {"both, differently, on page B: mine whole, its fields left alone too", kEmptyLine,
     core::BirthdayRecord{"Mine", "", "", ""}, line("Theirs", "1977", "7", "7"),
     line("Mine", "", "", ""), true},
    {"mine: emptied here", line("Hachiro", "1978", "8", "8"), core::BirthdayRecord{}, std::nullopt,
     kEmptyLine, false},
    {"theirs, in other bytes of the same texts: the file's", line(kNecKanji, "", "", ""),
     std::nullopt, line("\xfa\x5c", "", "", ""), line("\xfa\x5c", "", "", ""), false},
};

std::string fileOf(std::string RecordCase::*column) {
  std::string out;
  for (const auto& c : kCases) out += c.*column;
  return out;
}

TEST(MergeSave, EachRecordTakesTheSideThatChangedItAndMineWinsWhereBothDid) {
  FakeFiles files;
  files.put(kPath, fileOf(&RecordCase::loaded));
  LoadedRecords state;
  state.dataFilePath = kPath;
  loadAllRecords(state, files);

  std::string fileNow;
  std::vector<std::size_t> overridden;
  for (std::size_t i = 0; i < 10; ++i) {
    const auto& c = kCases[i];
    if (c.changed) state.records[i] = *c.changed;
    fileNow += c.fileNow.value_or(c.loaded);
    if (c.overridden) overridden.push_back(i);
  }
  files.put(kPath, fileNow);

  EXPECT_EQ(saveAllRecords(state, files), overridden);
  std::string saved = files.disk.at(kPath).data;
  EXPECT_EQ(saved, fileOf(&RecordCase::saved));
  const auto savedRecords = parseDataFile(saved);
  ASSERT_TRUE(savedRecords);
  for (std::size_t i = 0; i < 10; ++i) {
    const std::string savedLine = saved.substr(0, saved.find("\r\n") + 2);
    EXPECT_EQ(savedLine, kCases[i].saved) << kCases[i].what;
    saved.erase(0, savedLine.size());
    // The store is what the file holds now: the boxes show it after the save.
    EXPECT_EQ(state.records[i], (*savedRecords)[i]) << kCases[i].what;
  }
}

TEST(MergeSave, WhatASaveWroteIsTheBaselineOfTheNext) {
  FakeFiles files;
  files.put(kPath, repeat(kEmptyLine, 10));
  LoadedRecords state;
  state.dataFilePath = kPath;
  loadAllRecords(state, files);
  state.records[0] = {"Mine", "1985", "3", "15"};
  EXPECT_TRUE(saveAllRecords(state, files).empty());

  // Another copy changes the record this one saved; this copy has not touched it since.
  const std::string theirs = line("Theirs", "1990", "1", "1") + repeat(kEmptyLine, 9);
  files.put(kPath, theirs);
  EXPECT_TRUE(saveAllRecords(state, files).empty());
  EXPECT_EQ(files.disk.at(kPath).data, theirs);
  EXPECT_EQ(state.records[0], (core::BirthdayRecord{"Theirs", "1990", "1", "1"}));

  // Now both change it again.
  state.records[0].day = "2";
  files.put(kPath, line("Theirs", "1990", "1", "3") + repeat(kEmptyLine, 9));
  EXPECT_EQ(saveAllRecords(state, files), std::vector<std::size_t>{0});
  EXPECT_EQ(files.disk.at(kPath).data, line("Theirs", "1990", "1", "2") + repeat(kEmptyLine, 9));
}

TEST(MergeSave, AFileGoneUnreadableOrCutShortAtTheSaveGetsThisCopysRecordsWhole) {
  const std::string loaded = line(kNecKanji, "1970", "1", "2") + repeat(kEmptyLine, 9);
  const struct {
    const char* what;
    std::optional<std::string> fileNow;  // nothing: removed
    std::optional<FileStep> failing;
  } cases[] = {
      {"removed", std::nullopt, std::nullopt},
      {"nine lines", repeat(line("Other", "1", "2", "3"), 9), std::nullopt},
      {"unreadable", repeat(line("Other", "1", "2", "3"), 10), FileStep::Read},
  };
  for (const auto& c : cases) {
    FakeFiles files;
    files.put(kPath, loaded);
    LoadedRecords state;
    state.dataFilePath = kPath;
    loadAllRecords(state, files);
    state.records[5] = {"B-one", "2000", "2", "29"};
    if (c.fileNow)
      files.put(kPath, *c.fileNow);
    else
      files.disk.erase(kPath);
    files.failing = c.failing;
    EXPECT_TRUE(saveAllRecords(state, files).empty()) << c.what;
    // As a save always wrote: this copy's records, the unchanged ones in their loaded bytes.
    EXPECT_EQ(files.disk.at(kPath).data, line(kNecKanji, "1970", "1", "2") + repeat(kEmptyLine, 4) +
                                             line("B-one", "2000", "2", "29") +
                                             repeat(kEmptyLine, 4))
        << c.what;
  }
}

}  // namespace
}  // namespace tavimo::records
