// ヘルプ through the form runtime: one help window at a time, none without its first page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include "forms/forms.h"
#include "platform/errors.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

TEST(HelpWindowRuntime, OneWindowAtATimeAndNoneWithoutItsFirstPage) {
  QtFormRuntime runtime;
  EXPECT_THROW(runtime.showHelp(TAVIMO_BIN_DIR "/no-such-help/index.htm", forms::helpWindow()),
               RuntimeError);
  EXPECT_EQ(runtime.helpWindow(), nullptr);
  runtime.showHelp(TAVIMO_BIN_DIR "/tavimo-help/index.htm", forms::helpWindow());
  HelpWindow* first = runtime.helpWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  // As a viewer's window does, it takes the keyboard, its page the focus.
  EXPECT_TRUE(QTest::qWaitForWindowActive(first));
  EXPECT_EQ(QApplication::focusWidget(), &first->browser());
  runtime.showHelp(TAVIMO_BIN_DIR "/tavimo-help/index.htm", forms::helpWindow());
  EXPECT_EQ(runtime.helpWindow(), first);
  EXPECT_FALSE(runtime.hasEvent()) << "the help window queues nothing for the main loop";
}

}  // namespace
}  // namespace tavimo::platform::qt
