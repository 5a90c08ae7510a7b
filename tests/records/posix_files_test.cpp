// The load and the save on the real disk, in a fresh temporary folder.

#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "platform/errors.h"
#include "records/data_file.h"
#include "records/print_records.h"
#include "records/record_file.h"
#include "records/temp_folder.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;

// Runs loadAllRecords, saveAllRecords and the PosixFiles calls on real files in a temporary folder
// that each test gets anew. The tests put a file, a link, a folder or a FIFO at the path in
// state_, act on it, and compare the bytes and the names in the folder afterwards; a name too many
// means that a save left a temporary file behind. A load comes before a save wherever merging
// matters, because the save compares the records with what was loaded. The last tests go below the
// records and try reading in pieces, creating a new file and writing to a full device.
class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::makeTempFolder("records");
    ASSERT_FALSE(folder_.empty());
    state_.dataFilePath = (folder_ / "tavimo.dat").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  void writeFile(const std::string& bytes) {
    // Opening for output cuts an existing file to nothing first, so a shorter text leaves no old
    // bytes at the end.
    std::ofstream(state_.dataFilePath, std::ios::binary) << bytes;
  }
  std::string readFile() const { return testing::readBytes(state_.dataFilePath); }
  std::set<std::string> names() const { return testing::namesIn(folder_); }

  fs::path folder_;
  LoadedRecords state_;
  platform::PosixFiles files_;
};

TEST_F(PosixFilesTest, LoadChangeSaveAndLoadAgain) {
  writeFile(formatDataFile({}));
  ASSERT_EQ(::chmod(state_.dataFilePath.c_str(), 0640), 0);
  // A leftover in memory that the file does not have: the load must replace it with the file's
  // empty record, not keep it.
  state_.records[3] = {"x", "", "", ""};
  loadAllRecords(state_, files_);
  EXPECT_EQ(state_.records, core::RecordStore{});

  // The spaces at both ends, the comma and the colon must come back as typed, though a comma also
  // separates the fields in the file.
  state_.records[0] = {" 鈴木, 一郎: ", "1985", "12", "1"};
  // Half-width kana and the leading zero of "05" must survive as well: the fields are texts and
  // are not turned into numbers.
  state_.records[6] = {"ｽｽﾞｷ", "1990", "05", "15"};
  saveAllRecords(state_, files_);
  EXPECT_EQ(readFile(), formatDataFile(state_.records));
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  struct stat info {};
  ASSERT_EQ(::stat(state_.dataFilePath.c_str(), &info), 0);
  // The mode set before the load must still be there, even when the save puts a new file in the
  // old one's place.
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  LoadedRecords again;
  again.dataFilePath = state_.dataFilePath;
  loadAllRecords(again, files_);
  EXPECT_EQ(again.records, state_.records);
}

// Two copies of the program on one file, each loading it and saving its own row: neither save
// undoes the other's, however often each saves.
TEST_F(PosixFilesTest, TwoCopiesOnOneFileKeepEachOthersSaves) {
  writeFile(formatDataFile({}));
  // Both are copied before any load, so each gets a baseline of its own from the same file of
  // empty records.
  LoadedRecords first = state_, second = state_;
  loadAllRecords(first, files_);
  loadAllRecords(second, files_);

  first.records[0] = {"一郎", "1985", "3", "15"};
  EXPECT_TRUE(saveAllRecords(first, files_).empty());
  second.records[6] = {"二郎", "1990", "5", "1"};
  EXPECT_TRUE(saveAllRecords(second, files_).empty());
  EXPECT_TRUE(saveAllRecords(first, files_).empty());  // a page switch with nothing typed
  core::RecordStore both;
  both[0] = {"一郎", "1985", "3", "15"};
  both[6] = {"二郎", "1990", "5", "1"};
  EXPECT_EQ(readFile(), formatDataFile(both));
  // The first copy never loaded again: its save found row 6 changed in the file and not by itself,
  // and took it into its own records.
  EXPECT_EQ(first.records, both);

  // Both change one record: the later save wins and says which record it overrode.
  first.records[2] = {"三郎", "", "", ""};
  second.records[2] = {"三子", "", "", ""};
  EXPECT_TRUE(saveAllRecords(first, files_).empty());
  // The second copy last saw row 2 empty. The file now has the first copy's name there and its own
  // differs, so both changed the row and its index is returned.
  EXPECT_EQ(saveAllRecords(second, files_), std::vector<std::size_t>{2});
  both[2] = second.records[2];
  EXPECT_EQ(readFile(), formatDataFile(both));
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
}

TEST_F(PosixFilesTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  const fs::path kept = folder_ / "kept" / "birthdays.dat";
  fs::create_directory(kept.parent_path());
  std::ofstream(kept, std::ios::binary) << formatDataFile({});
  // The link and its file are in different folders, so a save that worked beside the link would be
  // noticed.
  fs::create_symlink(kept, state_.dataFilePath);
  loadAllRecords(state_, files_);
  state_.records[0] = {"Taro", "1985", "3", "15"};
  saveAllRecords(state_, files_);
  EXPECT_TRUE(fs::is_symlink(state_.dataFilePath));
  // Read by its own path and not through the link, to show that the bytes reached the file itself.
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), formatDataFile(state_.records));
  EXPECT_EQ(fs::directory_iterator(kept.parent_path())->path(), kept);  // no file left over
}

TEST_F(PosixFilesTest, AMissingFileFailsTheLoadAndIsNotCreated) {
  EXPECT_THROW(loadAllRecords(state_, files_), platform::RuntimeError);
  EXPECT_TRUE(names().empty());
}

TEST_F(PosixFilesTest, AFolderInThePlaceOfTheFileFailsBothAndStaysAlone) {
  fs::create_directory(state_.dataFilePath);
  EXPECT_THROW(loadAllRecords(state_, files_), platform::RuntimeError);
  EXPECT_THROW(saveAllRecords(state_, files_), platform::RuntimeError);
  // The save fails as well, and this shows that it left no temporary file beside the folder.
  EXPECT_EQ(names(), std::set<std::string>{"tavimo.dat"});
  EXPECT_TRUE(fs::is_directory(state_.dataFilePath));
}

TEST_F(PosixFilesTest, AFileIsReadInPiecesUntilTheReaderStops) {
  std::string content;
  // The letters repeat every 23 bytes, which does not divide 65536 (the remainder is 9), so a full
  // piece lost, repeated or out of place would shift them and fail the comparison.
  for (int i = 0; i < 150001; ++i) content += static_cast<char>('a' + i % 23);
  writeFile(content);
  std::string joined;
  std::vector<std::size_t> sizes;
  files_.readChunks(state_.dataFilePath, [&](std::string_view chunk) {
    joined.append(chunk);
    sizes.push_back(chunk.size());
    return true;
  });
  EXPECT_EQ(joined, content);
  // With at most 65536 bytes a piece, 150001 bytes need at least three: two full ones hold 131072.
  EXPECT_GE(sizes.size(), 3u);
  for (const auto size : sizes) {
    EXPECT_GT(size, 0u);
    EXPECT_LE(size, 65536u);
  }

  int pieces = 0;
  files_.readChunks(state_.dataFilePath, [&](std::string_view chunk) {
    EXPECT_EQ(chunk, std::string_view(content).substr(0, chunk.size()));
    ++pieces;
    // False asks for no more, so the count must stay at 1 though the file has more to give.
    return false;
  });
  EXPECT_EQ(pieces, 1);

  writeFile("");
  files_.readChunks(state_.dataFilePath, [&](std::string_view) {
    ++pieces;
    return true;
  });
  EXPECT_EQ(pieces, 1);  // an empty file gives no piece
}

TEST_F(PosixFilesTest, AMissingFileAFolderOrAFifoFailsTheReadInPiecesUntouched) {
  const struct {
    const char* what;
    // Returns nothing because ASSERT_EQ, used for the FIFO, can only stand in a function returning
    // void.
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"missing", [](const std::string&) {}},
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
      // No writer: an open that waits for one would never return.
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    // Clears away what the last case made; mkfifo would fail on a name already taken.
    fs::remove_all(state_.dataFilePath);
    c.make(state_.dataFilePath);
    const auto before = names();
    bool consumed = false;
    EXPECT_THROW(
        files_.readChunks(state_.dataFilePath, [&](std::string_view) { return consumed = true; }),
        platform::RuntimeError)
        << c.what;
    // The error must come before the first piece, so that a reader never acts on part of something
    // that is no plain file.
    EXPECT_FALSE(consumed) << c.what;
    EXPECT_EQ(names(), before) << c.what;
  }
}

TEST_F(PosixFilesTest, TheNewFileIsFreshAndBesideTheTarget) {
  writeFile("old");
  platform::OutputFile a = files_.createNew(state_.dataFilePath);
  // Made while the first still exists, so the second call must find another name and not open the
  // same file again.
  platform::OutputFile b = files_.createNew(state_.dataFilePath);
  EXPECT_NE(a.path, b.path);
  for (platform::OutputFile* f : {&a, &b}) {
    // Being in the target's folder keeps both on one file system, which a rename over the target
    // needs.
    EXPECT_EQ(fs::path(f->path).parent_path(), folder_);
    EXPECT_EQ(fs::file_size(f->path), 0u);
    files_.close(*f);
    files_.remove(*f);
  }
  EXPECT_EQ(readFile(), "old");
}

TEST_F(PosixFilesTest, AFullDiskFailsTheWrite) {
  // On Linux each write to /dev/full fails as on a disk with no room left. Where the device is
  // missing, open gives -1 and the test is skipped.
  platform::OutputFile full{"/dev/full", ::open("/dev/full", O_WRONLY | O_CLOEXEC)};
  if (full.handle < 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(files_.write(full, formatDataFile({})), platform::RuntimeError);
  // The failed write leaves the handle to the caller. It is closed but not removed, as the path is
  // the device's own.
  files_.close(full);
}

}  // namespace
}  // namespace tavimo::records
