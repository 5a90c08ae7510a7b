// ヘルプ: the help file where the system opens it, else the same pages as HTML in the browser;
// when neither opens, the request fails (on to the error stop, see handlers_test.cpp).

#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

const std::string kHelpFile = "/opt/tavimo/tavimo.chm";
const std::string kHelpPages = "/opt/tavimo/tavimo-help/index.htm";

class HelpTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    startUp();
    loop.pass();
  }
};

TEST_F(HelpTest, OpensTheHelpFileElseItsPagesElseStops) {
  struct Case {
    const char* what;
    std::set<std::string> unopenable;
    std::vector<std::string> opened;  // empty: the request fails
  };
  for (const auto& c : {
           Case{"a viewer for the help file", {}, {kHelpFile}},
           Case{"a viewer for the help file; pages missing", {kHelpPages}, {kHelpFile}},
           Case{"no viewer for the help file, a browser", {kHelpFile}, {kHelpPages}},
           Case{"neither opens", {kHelpFile, kHelpPages}, {}},
       }) {
    SCOPED_TRACE(c.what);
    system.opened.clear();
    system.unopenable = c.unopenable;
    click("BUTTON11");
    if (c.opened.empty()) {
      EXPECT_THROW(runPasses(), platform::RuntimeError);
    } else {
      EXPECT_NO_THROW(runPasses());
    }
    EXPECT_EQ(system.opened, c.opened);
    EXPECT_TRUE(asked.empty()) << "help asks nothing itself";
  }
}

}  // namespace
}  // namespace tavimo::testing
