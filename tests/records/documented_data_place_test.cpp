// The places of the birthday data file that the help's page of the birthday data and tavimo(1)
// give, for the Debian package and for a portable folder, against the place the program chooses on
// the real disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/posix/posix_files.h"
#include "records/data_file.h"
#include "records/user_data_file.h"
#include "support/help_pages.h"
#include "support/temp_folder.h"

namespace tavimo::testing {
namespace {

namespace fs = std::filesystem;

// The texts of the <span class="screen"> of one row of the page's table of places.
std::vector<std::string> placesOfRow(const std::string& rowId) {
  const std::string part = helpPart(helpPage("birthday.htm"), "file");
  std::smatch row;
  EXPECT_TRUE(std::regex_search(part, row, std::regex("<tr id=\"" + rowId + "\">.*</tr>")))
      << rowId;
  return textsOfClass(row.str(), "span", "screen");
}

// An environment variable set for one test and given back after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (was_)
      ::setenv(name_, was_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

class DocumentedDataPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = makeTempFolder("data-place");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { fs::remove_all(folder_); }
  // A data file of ten empty records at `path`, with the permission bits `mode`.
  std::string put(const fs::path& path, mode_t mode) {
    fs::create_directories(path.parent_path());
    const std::string bytes = records::formatDataFile({});
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return bytes;
  }
  // A path of the page in this test's folder: ~ the home, $XDG_DATA_HOME its folder, / its root.
  std::string onDisk(std::string path, const fs::path& home, const fs::path& dataHome) const {
    if (path.rfind("~/", 0) == 0) return (home / path.substr(2)).string();
    if (path.rfind("$XDG_DATA_HOME/", 0) == 0)
      return (dataHome / path.substr(std::string("$XDG_DATA_HOME/").size())).string();
    return folder_.string() + path;
  }
  fs::path folder_;
  platform::PosixFiles files_;
};

// The package's program beside its read-only file: the records are where the page says, under
// the home folder or under $XDG_DATA_HOME, made there from the shipped file on first use.
TEST_F(DocumentedDataPlace, ThePackagesRecordsAreWhereThePageAndTheManualPageSay) {
  const std::vector<std::string> places = placesOfRow("package");
  ASSERT_EQ(places.size(), 3u);  // ~/..., $XDG_DATA_HOME/..., the shipped file
  const fs::path home = folder_ / "home", dataHome = folder_ / "data";
  const std::string shipped = onDisk(places[2], home, dataHome);
  const std::string bytes = put(shipped, 0444);
  const std::string homeValue = home.string(), dataHomeValue = dataHome.string();
  const ScopedVariable setHome("HOME", &homeValue);
  for (const auto& [xdg, documented] :
       {std::pair{(const std::string*)nullptr, places[0]}, std::pair{&dataHomeValue, places[1]}}) {
    SCOPED_TRACE(documented);
    const ScopedVariable setDataHome("XDG_DATA_HOME", xdg);
    const records::DataFilePlace place = records::chooseDataFile(files_, shipped);
    EXPECT_EQ(place.file, onDisk(documented, home, dataHome));
    EXPECT_EQ(place.shipped, shipped);
    records::provideDataFile(files_, place);
    EXPECT_EQ(readBytes(place.file), bytes);
  }
  // tavimo(1) gives the same two places.
  std::ifstream man(std::string(TAVIMO_SOURCE_DIR) + "/packaging/man/tavimo.1");
  const std::string manual{std::istreambuf_iterator<char>(man), {}};
  for (const std::string& place : places)
    EXPECT_TRUE(manual.find("\n.IR " + place) != std::string::npos ||
                manual.find("\n.I " + place + "\n") != std::string::npos)
        << place;
  // The page's copy for a backup is of that file.
  EXPECT_NE(helpPart(helpPage("birthday.htm"), "backup").find("cp " + places[0] + " "),
            std::string::npos);
}

// A portable folder's program keeps its records beside itself in bin/, as long as it may write
// them there; a read-only one sends them to the home folder, as the page says.
TEST_F(DocumentedDataPlace, APortableFoldersRecordsAreWhereThePageSays) {
  const std::vector<std::string> places = placesOfRow("portable");
  ASSERT_EQ(places.size(), 1u);
  const fs::path home = folder_ / "home";
  const std::string homeValue = home.string();
  const ScopedVariable setHome("HOME", &homeValue);
  const ScopedVariable setDataHome("XDG_DATA_HOME", nullptr);
  const std::string beside = (folder_ / "tavimo" / places[0]).string();
  put(beside, 0644);
  EXPECT_EQ(records::chooseDataFile(files_, beside).file, beside);
  ASSERT_EQ(::chmod(beside.c_str(), 0444), 0);
  EXPECT_EQ(records::chooseDataFile(files_, beside).file,
            onDisk(placesOfRow("package")[0], home, {}));
}

}  // namespace
}  // namespace tavimo::testing
