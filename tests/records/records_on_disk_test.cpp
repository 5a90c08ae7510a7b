// The load and the save of the records on the real disk, in a fresh temporary folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/errors.h"
#include "platform/posix/posix_files.h"
#include "records/data_file.h"
#include "records/print_records.h"
#include "records/record_file.h"
#include "support/temp_folder.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;

class RecordsOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::makeTempFolder("records");
    ASSERT_FALSE(folder_.empty());
    state_.dataFilePath = (folder_ / "tavimo.dat").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  void writeFile(const std::string& bytes) {
    // The stream is a temporary, so it is closed at the end of the statement and the bytes are in
    // the file before the next call reads it.
    std::ofstream(state_.dataFilePath, std::ios::binary) << bytes;
  }
  std::string readFile() const { return testing::readBytes(state_.dataFilePath); }
  std::set<std::string> names() const { return testing::namesIn(folder_); }

  fs::path folder_;
  LoadedRecords state_;
  platform::PosixFiles files_;
};

TEST_F(RecordsOnDiskTest, LoadChangeSaveAndLoadAgain) {
  writeFile(formatDataFile({}));
  ASSERT_EQ(::chmod(state_.dataFilePath.c_str(), 0640), 0);
  // A stale record that the load of an empty file has to clear.
  state_.records[3] = {"x", "", "", ""};
  loadAllRecords(state_, files_);
  EXPECT_EQ(state_.records, core::RecordStore{});

  // Spaces at the ends, a comma and a colon would separate or trim unquoted fields; inside the
  // quotes they must come back unchanged.
  state_.records[0] = {" 鈴木, 一郎: ", "1985", "12", "1"};
  state_.records[6] = {"ｽｽﾞｷ", "1990", "05", "15"};
  saveAllRecords(state_, files_);
  EXPECT_EQ(readFile(), formatDataFile(state_.records));
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  struct stat info {};
  ASSERT_EQ(::stat(state_.dataFilePath.c_str(), &info), 0);
  // The save puts a new file in the old one's place, so the mode set above survives only if it is
  // carried over.
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  LoadedRecords again;
  again.dataFilePath = state_.dataFilePath;
  loadAllRecords(again, files_);
  EXPECT_EQ(again.records, state_.records);
}

// Two copies of the program on one file, each loading it and saving its own row: neither save
// undoes the other's, however often each saves.
TEST_F(RecordsOnDiskTest, TwoCopiesOnOneFileKeepEachOthersSaves) {
  writeFile(formatDataFile({}));
  // Both copies take the path from the fixture and load the same empty records, so each later
  // starts from the same base.
  LoadedRecords first = state_, second = state_;
  loadAllRecords(first, files_);
  loadAllRecords(second, files_);

  first.records[0] = {"一郎", "1985", "3", "15"};
  EXPECT_TRUE(saveAllRecords(first, files_).empty());
  second.records[6] = {"二郎", "1990", "5", "1"};
  // This copy still has an empty row 0, because it loaded before the first save. Writing its store
  // as it stands would wipe that row, so the save has to take over rows it did not change itself.
  EXPECT_TRUE(saveAllRecords(second, files_).empty());
  EXPECT_TRUE(saveAllRecords(first, files_).empty());  // a page switch with nothing typed
  core::RecordStore both;
  both[0] = {"一郎", "1985", "3", "15"};
  both[6] = {"二郎", "1990", "5", "1"};
  EXPECT_EQ(readFile(), formatDataFile(both));
  // The save with nothing typed also brought row 6 into the first copy's memory.
  EXPECT_EQ(first.records, both);

  // Both change one record: the later save wins and says which record it overrode.
  first.records[2] = {"三郎", "", "", ""};
  second.records[2] = {"三子", "", "", ""};
  EXPECT_TRUE(saveAllRecords(first, files_).empty());
  // The result lists zero-based record indexes. Record 2 was empty when this copy last met the
  // file, and both sides have changed it since.
  EXPECT_EQ(saveAllRecords(second, files_), std::vector<std::size_t>{2});
  both[2] = second.records[2];
  EXPECT_EQ(readFile(), formatDataFile(both));
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(RecordsOnDiskTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  const fs::path kept = folder_ / "kept" / "birthdays.dat";
  fs::create_directory(kept.parent_path());
  std::ofstream(kept, std::ios::binary) << formatDataFile({});
  fs::create_symlink(kept, state_.dataFilePath);
  loadAllRecords(state_, files_);
  state_.records[0] = {"Taro", "1985", "3", "15"};
  saveAllRecords(state_, files_);
  // A rename onto the link's own path would turn the link into a plain file and leave the real one
  // with its old records.
  EXPECT_TRUE(fs::is_symlink(state_.dataFilePath));
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), formatDataFile(state_.records));
  EXPECT_EQ(fs::directory_iterator(kept.parent_path())->path(), kept);  // no file left over
}

TEST_F(RecordsOnDiskTest, AMissingFileFailsTheLoadAndIsNotCreated) {
  EXPECT_THROW(loadAllRecords(state_, files_), platform::RuntimeError);
  // A file created by the failed load would look like an empty set of records at the next start.
  EXPECT_TRUE(names().empty());
}

TEST_F(RecordsOnDiskTest, AFolderInThePlaceOfTheFileFailsBothAndStaysAlone) {
  fs::create_directory(state_.dataFilePath);
  EXPECT_THROW(loadAllRecords(state_, files_), platform::RuntimeError);
  EXPECT_THROW(saveAllRecords(state_, files_), platform::RuntimeError);
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  EXPECT_TRUE(fs::is_directory(state_.dataFilePath));
}

}  // namespace
}  // namespace tavimo::records
