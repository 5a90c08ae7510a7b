// What a screen reader is told away from the focus: a notification that shows with the words,
// at once in the active window, once a window that is yet to be active gets the keyboard, never
// again when its window is shown again; and the window's pixels and clicks as they were. And the
// keypad left alone: no shortcut runs on a keypad key, which goes on as a key press.

#include "platform/qt/base/announcer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QWidget>

#include "platform/qt/base/keypad_keys.h"

namespace tavimo::platform::qt {
namespace {

// The window's notifications as a screen reader finds them: each one's name and whether it shows.
struct Notice {
  QString name;
  bool shown;
  friend bool operator==(const Notice&, const Notice&) = default;
};
std::vector<Notice> noticesOf(QWidget& window) {
  std::vector<Notice> found;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&window);
  for (int i = 0; i < a->childCount(); ++i)
    if (a->child(i)->role() == QAccessible::Notification)
      found.push_back({a->child(i)->text(QAccessible::Name), !a->child(i)->state().invisible});
  return found;
}

class AnnouncerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    box->setGeometry(10, 10, 100, 24);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
  }
  QWidget window;
  QLineEdit* box = new QLineEdit(&window);
};

TEST_F(AnnouncerTest, AnActiveWindowSaysTheWordsAtOnceAndLooksAndClicksAsBefore) {
  Announcer announcer(window);
  EXPECT_EQ(noticesOf(window), (std::vector<Notice>{{"", false}}));
  const QImage before = window.grab().toImage();
  announcer.announce(QString::fromUtf8("バイオリズムグラフ 2024年3月"));
  EXPECT_EQ(noticesOf(window), (std::vector<Notice>{{"バイオリズムグラフ 2024年3月", true}}));
  announcer.announce(QString::fromUtf8("2行目 鈴木"));
  EXPECT_EQ(noticesOf(window), (std::vector<Notice>{{"2行目 鈴木", true}}));
  QApplication::processEvents();
  EXPECT_EQ(window.grab().toImage(), before);
  EXPECT_EQ(window.childAt(0, 0), nullptr);  // it takes no click, even at its corner
  EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(AnnouncerTest, AWindowNotYetActiveSaysThemOnceItHasTheKeyboard) {
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Announcer announcer(window);
  announcer.announce(QString::fromUtf8("バイオリズムグラフ なし"));
  QApplication::processEvents();
  EXPECT_EQ(noticesOf(window), (std::vector<Notice>{{"", false}}));
  EXPECT_EQ(announcer.lastWords(), QString::fromUtf8("バイオリズムグラフ なし"));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QApplication::processEvents();
  EXPECT_EQ(noticesOf(window), (std::vector<Notice>{{"バイオリズムグラフ なし", true}}));
}

TEST_F(AnnouncerTest, AWindowShownAgainDoesNotSayItsLastWordsAgain) {
  Announcer announcer(window);
  announcer.announce(QStringLiteral("old"));
  window.hide();
  window.show();
  EXPECT_EQ(noticesOf(window), (std::vector<Notice>{{"old", false}}));
}

// A widget that counts the key presses it is given.
class Keys : public QWidget {
 public:
  int presses = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    ++presses;
    e->accept();
  }
};

TEST(KeypadLeftAlone, NoShortcutRunsOnAKeypadKeyWhichGoesOnAsAKeyPress) {
  Keys window;
  window.setFocusPolicy(Qt::StrongFocus);
  int steps = 0;
  auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), &window);
  QObject::connect(pageUp, &QShortcut::activated, [&] { ++steps; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.setFocus();
  // Without it, Qt takes the keypad's PageUp for the plain one.
  QTest::keyClick(&window, Qt::Key_PageUp, Qt::KeypadModifier);
  EXPECT_EQ(steps, 1);
  {
    const KeypadLeftAlone keypad;
    QTest::keyClick(&window, Qt::Key_PageUp, Qt::KeypadModifier);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(window.presses, 1);
    QTest::keyClick(&window, Qt::Key_PageUp);
    EXPECT_EQ(steps, 2);
  }
  QTest::keyClick(&window, Qt::Key_PageUp, Qt::KeypadModifier);
  EXPECT_EQ(steps, 3);  // gone with it
}

}  // namespace
}  // namespace tavimo::platform::qt
