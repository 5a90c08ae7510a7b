// The program's start-up as the desktop sees it: Qt's own texts in Japanese whatever the locale
// (the test runs under LANG=C), and the names the dock pairs the window with its desktop entry by.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "platform/application.h"

namespace {

// The texts are copied out here because the widgets they come from end with the callback.
struct Seen {
  QString cancel, yes, lineEditUndo, applicationName, desktopFileName;
};

Seen startAndLook() {
  Seen seen;
  // The array is writable and argv ends in a null pointer, as main's arguments do. The file name
  // differs from the expected application name, so a name merely taken from argv[0] would fail.
  char name[] = "tavimo32.exe";
  char* argv[] = {name, nullptr};
  // Qt widgets need a living QApplication, so everything is read inside the callback. The box is
  // never shown, so nothing waits for a user.
  const int status = tavimo::platform::runApplication(
      1, argv, [&](tavimo::platform::FormRuntime&, tavimo::platform::System&) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tavimo"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::Cancel);
        seen.cancel = box.button(QMessageBox::Cancel)->text();
        seen.yes = box.button(QMessageBox::Yes)->text();
        QLineEdit edit;
        // The caller owns this menu. Declared after the line edit, it is destroyed before it.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // Undo is the first action, and its text carries the shortcut after a tab.
        seen.lineEditUndo = menu->actions().value(0)->text();
        seen.applicationName = QCoreApplication::applicationName();
        seen.desktopFileName = QGuiApplication::desktopFileName();
      });
  EXPECT_EQ(status, 0);
  return seen;
}

TEST(Startup, QtTextsInJapaneseAndTheWindowNamedAsTheDesktopEntry) {
  const Seen seen = startAndLook();
  struct Case {
    const char* what;
    QString got, want;
  } cases[] = {
      {"the Cancel button of a message box", seen.cancel, QStringLiteral("キャンセル")},
      {"the Yes button of a message box", seen.yes, QStringLiteral("はい(&Y)")},
      {"Undo in Qt's context menu of an edit line", seen.lineEditUndo,
       QStringLiteral("元に戻す(&U)\tCtrl+Z")},
      {"the application name (the X11 window class)", seen.applicationName,
       QStringLiteral("tavimo")},
      {"the desktop file name (the Wayland app id)", seen.desktopFileName,
       QStringLiteral("tavimo")},
  };
  // As UTF-8 std::string, a mismatch is printed as text, with the case's description beside it.
  for (const Case& c : cases) EXPECT_EQ(c.got.toStdString(), c.want.toStdString()) << c.what;
}

}  // namespace
