// PosixFiles on the real disk, in a fresh temporary folder: reading in pieces, the new file of a
// save, a write that fails.

#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/temp_folder.h"

namespace tavimo::platform {
namespace {

namespace fs = std::filesystem;

// Runs PosixFiles against real files, each test in its own temporary folder with path_ as the one
// target name inside it. Bytes put there or read back for comparison go through plain streams and
// the support helpers, so PosixFiles is not checked against itself. The tests cover reading
// through a callback that can stop the read, paths that must fail without being changed, new files
// made beside a target, and a write that the device refuses.
class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::makeTempFolder("posix-files");
    ASSERT_FALSE(folder_.empty());
    path_ = (folder_ / "tavimo.dat").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  void writeFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string readFile() const { return testing::readBytes(path_); }
  std::set<std::string> names() const { return testing::namesIn(folder_); }

  fs::path folder_;
  std::string path_;
  PosixFiles files_;
};

TEST_F(PosixFilesTest, AFileIsReadInPiecesUntilTheReaderStops) {
  std::string content;
  // The pattern repeats every 23 bytes, which does not divide 65536, so a lost, repeated or
  // swapped full piece would change the joined text. At 65536 bytes at most, 150001 bytes need
  // three pieces: two hold only 131072.
  for (int i = 0; i < 150001; ++i) content += static_cast<char>('a' + i % 23);
  writeFile(content);
  std::string joined;
  std::vector<std::size_t> sizes;
  files_.readChunks(path_, [&](std::string_view chunk) {
    joined.append(chunk);
    sizes.push_back(chunk.size());
    return true;
  });
  EXPECT_EQ(joined, content);
  EXPECT_GE(sizes.size(), 3u);
  for (const auto size : sizes) {
    EXPECT_GT(size, 0u);
    EXPECT_LE(size, 65536u);
  }

  int pieces = 0;
  files_.readChunks(path_, [&](std::string_view chunk) {
    EXPECT_EQ(chunk, std::string_view(content).substr(0, chunk.size()));
    ++pieces;
    // Returning false ends the read, so the count stays at 1 although more of the file is left.
    return false;
  });
  EXPECT_EQ(pieces, 1);

  writeFile("");
  files_.readChunks(path_, [&](std::string_view) {
    ++pieces;
    return true;
  });
  EXPECT_EQ(pieces, 1);  // an empty file gives no piece
}

TEST_F(PosixFilesTest, AMissingFileAFolderOrAFifoFailsTheReadInPiecesUntouched) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"missing", [](const std::string&) {}},
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
      // No writer: an open that waits for one would never return.
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    // Clears what the previous case made; mkfifo fails on a name that exists.
    fs::remove_all(path_);
    c.make(path_);
    const auto before = names();
    bool consumed = false;
    // The lambda both records that it was called and asks for more.
    EXPECT_THROW(files_.readChunks(path_, [&](std::string_view) { return consumed = true; }),
                 RuntimeError)
        << c.what;
    EXPECT_FALSE(consumed) << c.what;
    EXPECT_EQ(names(), before) << c.what;
  }
}

TEST_F(PosixFilesTest, TheNewFileIsFreshAndBesideTheTarget) {
  writeFile("old");
  OutputFile a = files_.createNew(path_);
  // Made while the first is still open and on disk, so the two names have to differ.
  OutputFile b = files_.createNew(path_);
  EXPECT_NE(a.path, b.path);
  for (OutputFile* f : {&a, &b}) {
    EXPECT_EQ(fs::path(f->path).parent_path(), folder_);
    struct stat made {};
    ASSERT_EQ(::fstat(f->handle, &made), 0);
    EXPECT_EQ(made.st_size, 0);
    files_.close(*f);
    files_.remove(*f);
  }
  EXPECT_EQ(readFile(), "old");
}

TEST_F(PosixFilesTest, AFullDiskFailsTheWrite) {
  OutputFile full{"/dev/full", ::open("/dev/full", O_WRONLY | O_CLOEXEC)};
  if (full.handle < 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(files_.write(full, std::string(130, 'x')), RuntimeError);
  // Closed but not removed, as the path names the device itself.
  files_.close(full);
}

}  // namespace
}  // namespace tavimo::platform
