// A document opened in the viewer registered for its type, started from its desktop entry.

#include "platform/qt/help/viewer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "support/missing_tool.h"

namespace tavimo::platform::qt {
namespace {

constexpr const char* kChm = "application/vnd.ms-htmlhelp";

TEST(Viewer, AMissingDocumentIsARuntimeError) {
  EXPECT_THROW(openInViewer("/nonexistent/tavimo.chm", kChm), RuntimeError);
  EXPECT_THROW(openInViewer("/tmp", kChm), RuntimeError);  // a folder is no document
}

// A desktop of its own in a temporary folder: xdg-mime sees only the viewers registered here,
// each a script that writes the arguments it was given into a file, one a line. No file(1) and
// no xdg-open on the way: the type is the caller's, the viewer started from its desktop entry.
class ViewerDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access("/usr/bin/xdg-mime", X_OK) != 0)
      TAVIMO_MISSING_TOOL("xdg-mime of xdg-utils is missing");
    char pattern[] = "/tmp/tavimo-viewers-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    for (const char* d : {"config", "data/applications", "none", "docs with spaces"})
      std::filesystem::create_directories(root_ / d);
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "PATH", "XDG_CURRENT_DESKTOP"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);  // not the machine's xchm
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ::setenv("PATH", "/usr/bin:/bin", 1);
    chm_ = write("docs with spaces/tavimo \"1\".chm",
                 std::string("ITSF\3\0\0\0`\0\0\0\1\0\0\0", 16) + std::string(200, '\0'));
    const auto script = root_ / "viewer.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > "
                          << (root_ / "opened.new").string() << " && mv "
                          << (root_ / "opened.new").string() << " " << (root_ / "opened").string()
                          << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    script_ = script.string();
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
  // A desktop entry with the given Exec line, set as the default for the given MIME type.
  void registerViewer(const std::string& type, const std::string& exec) {
    std::ofstream(root_ / "data/applications/tavimo-test-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=" << exec
        << "\nMimeType=" << type << ";\n";
    std::ofstream(root_ / "config/mimeapps.list") << "[Default Applications]\n"
                                                  << type << "=tavimo-test-viewer.desktop\n";
  }
  // What the viewer was given, once it has run; nothing when it was not started.
  std::vector<std::string> openedWith(bool expectStart) {
    const auto file = root_ / "opened";
    for (int i = 0; expectStart && i < 200 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!expectStart) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::string> args;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }

  std::filesystem::path root_;
  std::string chm_, script_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ViewerDesktop, ADocumentOpensOnlyInAViewerRegisteredForItsType) {
  struct Case {
    const char* what;
    std::string registered;  // the MIME type the test viewer is the default of; "" for none
    std::string exec;        // its Exec line
    bool opens;
    std::vector<std::string> args;  // what the viewer is given
  };
  const std::string quoted = "\"" + script_ + "\"";
  for (const auto& c : {
           // The script ends at once, well, as a launcher that hands the file on does.
           Case{"the viewer of the type", kChm, script_ + " %f", true, {chm_}},
           Case{"a quoted program, no field code", kChm, quoted, true, {chm_}},
           Case{"options kept", kChm, script_ + " --page 1 %u", true, {"--page", "1", chm_}},
           Case{"a viewer of another type", "text/html", script_ + " %f", false, {}},
           Case{"a viewer that is not installed", kChm, "/nonexistent/viewer %f", false, {}},
           // As a Qt 5 viewer that cannot load the platform it was given: no window, no word.
           Case{"a viewer that fails at once", kChm, "/bin/sh -c \"exit 3\" %f", false, {}},
           Case{"no viewer at all", "", "", false, {}},
       }) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(root_ / "opened");
    std::filesystem::remove(root_ / "config/mimeapps.list");
    std::filesystem::remove(root_ / "data/applications/tavimo-test-viewer.desktop");
    if (!c.registered.empty()) registerViewer(c.registered, c.exec);
    EXPECT_EQ(openInViewer(chm_, kChm), c.opens);
    EXPECT_EQ(openedWith(c.opens), c.args);
  }
}

// The program may run with its toolkit's platform and scale set for it alone (QT_QPA_PLATFORM=
// wayland); a viewer, often a Qt 5 program, starts without them and with the rest as it is.
TEST_F(ViewerDesktop, AViewerStartsWithoutTheProgramsOwnPlatformVariables) {
  const std::vector<std::string> own{"QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                                     "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                     "QT_WAYLAND_SHELL_INTEGRATION"};
  for (const std::string& name : own) {
    const char* value = std::getenv(name.c_str());
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    ::setenv(name.c_str(), "2", 1);
  }
  ::setenv("QT_QPA_PLATFORM", "wayland", 1);
  saved_.emplace_back("TAVIMO_KEPT", std::nullopt);
  ::setenv("TAVIMO_KEPT", "yes", 1);
  const auto script = root_ / "environment.sh";
  std::ofstream(script) << "#!/bin/sh\nenv > " << (root_ / "opened.new").string() << " && mv "
                        << (root_ / "opened.new").string() << " " << (root_ / "opened").string()
                        << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  registerViewer(kChm, script.string() + " %f");
  EXPECT_TRUE(openInViewer(chm_, kChm));
  const std::vector<std::string> environment = openedWith(true);
  EXPECT_NE(std::find(environment.begin(), environment.end(), "TAVIMO_KEPT=yes"),
            environment.end());
  for (const std::string& line : environment)
    for (const std::string& name : own) EXPECT_NE(line.rfind(name + "=", 0), 0u) << line;
}

}  // namespace
}  // namespace tavimo::platform::qt
