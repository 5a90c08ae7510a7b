// The drawing surface's menu: copy on every form; print, save and export on the main form only,
// each queued as an event of the control PICTURE, as a button's click is; Ctrl+P prints. The menu
// shows the keys beside コピー and 印刷; the form's own shortcuts take them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "forms/forms.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

class SurfaceMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installFontSubstitutions();
    for (const std::string& name :
         {forms::onMenuItem(forms::main::kPrintItem), forms::onMenuItem(forms::main::kSaveItem),
          forms::onMenuItem(forms::main::kCalendarItem),
          forms::onMenuItem(forms::main::kPartnerItem),
          forms::onMenuItem(forms::main::kDayListItem)})
      handlers.add(name, [this, name](Form& f) {
        delivered.push_back(std::string(name) + " " + std::string(f.name()));
      });
    runtime.setHandlers(&handlers);
  }
  QtForm& open(const FormLayout& layout) {
    auto& form = static_cast<QtForm&>(runtime.createForm(layout));
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  static QStringList texts(const QMenu& menu) {
    QStringList t;
    for (const QAction* a : menu.actions()) t << a->text();
    return t;
  }
  void deliverAll() {
    while (runtime.hasEvent()) runtime.deliverOldest();
  }

  QtFormRuntime runtime;
  HandlerTable handlers;
  std::vector<std::string> delivered;
};

TEST_F(SurfaceMenuTest, TheMainFormQueuesPrintSaveAndExport) {
  QtForm& form = open(forms::mainForm());
  QMenu menu;
  form.addSurfaceActions(menu);
  ASSERT_EQ(texts(menu), (QStringList{"コピー(&Y)", "印刷(&P)...", "画像として保存(&S)...",
                                      "カレンダーに書き出す(&I)...", "相性を見る(&A)...",
                                      "日ごとの一覧(&L)..."}));
  EXPECT_EQ(menu.actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(menu.actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  for (int i : {3, 1, 2, 4, 5}) menu.actions()[i]->trigger();
  EXPECT_TRUE(delivered.empty());  // queued, not run from the menu
  deliverAll();
  EXPECT_EQ(delivered,
            (std::vector<std::string>{"PICTURE_CALENDAR MAINFORM", "PICTURE_PRINT MAINFORM",
                                      "PICTURE_SAVE MAINFORM", "PICTURE_PARTNER MAINFORM",
                                      "PICTURE_DAYLIST MAINFORM"}));
}

TEST_F(SurfaceMenuTest, CtrlPPrintsFromAnywhereInTheMainForm) {
  QtForm& form = open(forms::mainForm());
  QWidget* box = form.control(forms::box::kBirthYear);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
  deliverAll();
  EXPECT_EQ(delivered, std::vector<std::string>{"PICTURE_PRINT MAINFORM"});
}

// With the form's menu made, Ctrl+C in an edit box still copies its selected text, and with
// nothing selected the chart; the menu's コピー copies the chart.
TEST_F(SurfaceMenuTest, CtrlCBesideTheMenuCopiesTheSelectionOrElseTheChart) {
  QtForm& form = open(forms::mainForm());
  QMenu menu(&form);
  form.addSurfaceActions(menu);
  auto* box = static_cast<QLineEdit*>(form.control(forms::box::kBirthYear));
  box->setText("1990");
  box->setFocus();
  QClipboard* clipboard = QApplication::clipboard();

  box->selectAll();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "1990");
  EXPECT_TRUE(clipboard->image().isNull());

  box->deselect();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(clipboard->image().isNull());
  EXPECT_EQ(clipboard->image(), form.captionedPicture());

  clipboard->clear();
  menu.actions()[0]->trigger();
  EXPECT_EQ(clipboard->image(), form.captionedPicture());
  deliverAll();
  EXPECT_TRUE(delivered.empty());
}

TEST_F(SurfaceMenuTest, TheBirthdayDataFormOnlyCopies) {
  open(forms::mainForm());
  QtForm& data = open(forms::birthdayForm());
  QMenu menu;
  data.addSurfaceActions(menu);
  EXPECT_EQ(texts(menu), QStringList{"コピー(&Y)"});
  EXPECT_EQ(menu.actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  QTest::keyClick(&data, Qt::Key_P, Qt::ControlModifier);
  deliverAll();
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
}  // namespace tavimo::platform::qt
