// ヘルプ: the help file in the viewer the system has registered for it; without one, the same
// pages in the program's own help window; a missing help file fails the request (on to the error
// stop, see handlers_test.cpp), and so do missing pages when the help window is the road.

#include <unistd.h>

#include <QTextBrowser>
#include <filesystem>
#include <fstream>

#include "forms/forms.h"
#include "platform/qt/help/help_window.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

struct Road {
  const char* what;
  bool helpFile;  // tavimo.chm is beside the program
  bool pages;     // tavimo-help/index.htm is beside it
  bool viewer;    // the system has a viewer registered for .chm files
  enum { Viewer, HelpWindow, Fails } expected;
};

class HelpRoadTest : public MainFormTest, public ::testing::WithParamInterface<Road> {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    folder_ =
        std::filesystem::temp_directory_path() / ("tavimo-help-road-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "tavimo-help");
    const Road& road = GetParam();
    if (road.pages)
      std::ofstream(folder_ / "tavimo-help/index.htm")
          << "<html><head><title>Tavimo ヘルプ</title></head><body><p>はじめに</p></body></html>\n";
    system.exePath = (folder_ / "tavimo32.exe").string();
    if (!road.helpFile) system.unopenable = {(folder_ / "tavimo.chm").string()};
    system.viewerRegistered = road.viewer;
    startUp();
    loop.pass();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_P(HelpRoadTest, TakesTheRoadTheSystemOffers) {
  const Road& road = GetParam();
  type(forms::box::kBirthYear, "1990");
  click(forms::main::kHelpButton);
  if (road.expected == Road::Fails) {
    EXPECT_THROW(runPasses(), platform::RuntimeError);
  } else {
    EXPECT_NO_THROW(runPasses());
  }
  if (road.expected == Road::Viewer) {
    EXPECT_EQ(system.opened, std::vector<std::string>{(folder_ / "tavimo.chm").string()});
    EXPECT_EQ(system.openedTypes, std::vector<std::string>{"application/vnd.ms-htmlhelp"});
  } else {
    EXPECT_TRUE(system.opened.empty());
  }
  auto* help = runtime.helpWindow();
  if (road.expected == Road::HelpWindow) {
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser().source().toLocalFile().toStdString(),
              (folder_ / "tavimo-help/index.htm").string());
    EXPECT_EQ(help->browser().documentTitle().toStdString(), "Tavimo ヘルプ");
  } else {
    EXPECT_EQ(help, nullptr) << "no help window on this road";
  }
  EXPECT_TRUE(asked.empty()) << "help asks nothing itself";
  EXPECT_EQ(box(forms::box::kBirthYear), "1990") << "the boxes stay as they were";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, HelpRoadTest,
    ::testing::Values(Road{"viewer", true, true, true, Road::Viewer},
                      Road{"viewer_without_pages", true, false, true, Road::Viewer},
                      Road{"no_viewer", true, true, false, Road::HelpWindow},
                      Road{"no_viewer_no_pages", true, false, false, Road::Fails},
                      Road{"no_help_file_but_pages", false, true, false, Road::Fails},
                      Road{"no_help_file_but_a_viewer", false, true, true, Road::Fails}),
    [](const auto& road) { return std::string(road.param.what); });

class HelpTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    system.exePath = std::string(TAVIMO_BIN_DIR) + "/tavimo32.exe";  // the built pages
    system.viewerRegistered = false;
    startUp();
    loop.pass();
  }
};

TEST_F(HelpTest, ASecondHelpRaisesTheSameWindowOnItsPage) {
  click(forms::main::kHelpButton);
  runPasses();
  auto* help = runtime.helpWindow();
  ASSERT_NE(help, nullptr);
  help->follow(QUrl(QStringLiteral("rows.htm")));
  ASSERT_TRUE(help->browser().source().toLocalFile().endsWith(QStringLiteral("/rows.htm")));

  click(forms::main::kHelpButton);
  runPasses();
  EXPECT_EQ(runtime.helpWindow(), help) << "one help window at a time";
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->browser().source().toLocalFile().endsWith(QStringLiteral("/rows.htm")));

  // Closed by the user, it opens anew on the first page with nothing to go back to.
  help->close();
  EXPECT_FALSE(help->isVisible());
  EXPECT_TRUE(form->isVisible()) << "closing the help leaves the program running";
  click(forms::main::kHelpButton);
  runPasses();
  EXPECT_EQ(runtime.helpWindow(), help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->browser().source().toLocalFile().endsWith(QStringLiteral("/index.htm")));
  EXPECT_FALSE(help->browser().isBackwardAvailable());
  EXPECT_FALSE(runtime.endRequested());
}

}  // namespace
}  // namespace tavimo::testing
