// The operating system's side: the date text and opening a document.

#include "platform/qt/host_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/errors.h"

namespace tavimo::platform::qt {
namespace {

TEST(HostSystem, TheDateTextHasTenCharacters) {
  HostSystem system;
  EXPECT_TRUE(std::regex_match(system.localDateText(), std::regex(R"(\d{4}/\d{2}/\d{2})")));
}

TEST(HostSystem, AMissingDocumentIsARuntimeError) {
  HostSystem system;
  EXPECT_THROW(system.openDocument("/nonexistent/tavimo.chm"), RuntimeError);
  EXPECT_THROW(system.openDocument("/tmp"), RuntimeError);  // a folder is no document
}

// A desktop of its own in a temporary folder: xdg-mime and xdg-open see only the viewers
// registered here, each a script that writes the path it was given into a file.
class ViewerDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access("/usr/bin/xdg-open", X_OK) != 0 || ::access("/usr/bin/xdg-mime", X_OK) != 0 ||
        ::access("/usr/bin/file", X_OK) != 0)
      GTEST_SKIP() << "xdg-utils or file is missing (tools/setup installs them)";
    char pattern[] = "/tmp/tavimo-viewers-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    for (const char* d : {"config", "data/applications", "none"})
      std::filesystem::create_directories(root_ / d);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "DISPLAY",
                             "BROWSER", "PATH", "XDG_CURRENT_DESKTOP"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);
    ::setenv("DISPLAY", ":0", 1);  // xdg-open looks up viewers only for a display
    ::unsetenv("BROWSER");
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ::setenv("PATH", "/usr/bin:/bin", 1);  // no x-www-browser of the machine's in /usr/local
    chm_ = write("tavimo.chm",
                 std::string("ITSF\3\0\0\0`\0\0\0\1\0\0\0", 16) + std::string(200, '\0'));
    page_ = write("index.htm",
                  "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=UTF-8\"></head><body>x</body></html>\n");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = root_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // A viewer for the given MIME types, set as their default.
  std::string viewer() {
    const auto script = root_ / "viewer.sh";
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" > " << (root_ / "opened").string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }
  void registerViewer(const std::string& types) {
    const auto script = viewer();
    std::ofstream(root_ / "data/applications/tavimo-test-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=" << script
        << " %f\nMimeType=" << types << ";\n";
    std::ofstream mimeapps(root_ / "config/mimeapps.list");
    mimeapps << "[Default Applications]\n";
    std::stringstream list(types);
    for (std::string type; std::getline(list, type, ';');)
      mimeapps << type << "=tavimo-test-viewer.desktop\n";
  }
  // What the viewer was given, once it has run; empty when it was not started.
  std::string openedPath(bool expectStart) {
    const auto file = root_ / "opened";
    for (int i = 0; expectStart && i < 200 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!expectStart) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string line;
    std::ifstream(file) >> line;
    return line;
  }

  std::filesystem::path root_;
  std::string chm_, page_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ViewerDesktop, ADocumentOpensOnlyInAViewerRegisteredForItsType) {
  // Without a viewer for HTML, xdg-open hands a page to $BROWSER; it would hand a .chm file to
  // it too, as a download: only a page may go there.
  const bool machineBrowser = ::access("/usr/bin/x-www-browser", X_OK) == 0;
  struct Case {
    const char* registered;  // MIME types the test viewer takes; "" for none
    bool browser;            // the test viewer is also $BROWSER
    bool chm;                // open the help file, else the page
    bool opens;
  };
  for (const auto& c : {
           Case{"application/vnd.ms-htmlhelp", false, true, true},
           Case{"text/html", false, true, false},
           Case{"text/html", false, false, true},
           Case{"application/vnd.ms-htmlhelp", false, false, machineBrowser},
           Case{"", true, false, true},
           Case{"", true, true, false},
           Case{"", false, true, false},
           Case{"", false, false, machineBrowser},
       }) {
    const std::string& doc = c.chm ? chm_ : page_;
    SCOPED_TRACE(std::string(c.registered) + (c.browser ? " $BROWSER / " : " / ") + doc);
    std::filesystem::remove(root_ / "opened");
    std::filesystem::remove(root_ / "config/mimeapps.list");
    std::filesystem::remove(root_ / "data/applications/tavimo-test-viewer.desktop");
    viewer();
    if (*c.registered) registerViewer(c.registered);
    if (c.browser)
      ::setenv("BROWSER", viewer().c_str(), 1);
    else
      ::unsetenv("BROWSER");
    HostSystem system;
    if (c.opens) {
      EXPECT_NO_THROW(system.openDocument(doc));
      if (!machineBrowser || *c.registered || c.browser) {
        EXPECT_EQ(openedPath(true), doc);
      }
    } else {
      EXPECT_THROW(system.openDocument(doc), RuntimeError);
      EXPECT_EQ(openedPath(false), "");
    }
  }
}

TEST(HostSystem, EndingTheProgramUnwindsToItsEntryWithItsEnding) {
  HostSystem system;
  for (Ending ending : {Ending::Normal, Ending::AfterError}) {
    try {
      system.endProgram(ending);
      ADD_FAILURE() << "endProgram returned";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.ending, ending);
    }
  }
}

}  // namespace
}  // namespace tavimo::platform::qt
