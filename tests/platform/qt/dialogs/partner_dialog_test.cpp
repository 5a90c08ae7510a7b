// The partner dialog with the program's own words, on a request of its own, driven as a user
// drives it: a greyed row cannot be
// shown, 表示 and Enter show the chosen one, クリア and the check box make the choice, Esc closes.

#include "platform/qt/dialogs/partner_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace tavimo::platform::qt {
namespace {

// By default nobody was chosen before, which -1 stands for. A row is a name, a birth date and a
// note; the middle one has a reason for its note and is the row expected to be greyed. `describe`
// answers with the row's index, so the result text tells which row was asked for.
PartnerRequest request(int chosen = -1, bool overlay = false) {
  PartnerRequest r;
  r.intro = "花子さんのグラフ";
  r.rows = {{"太郎", "1990年5月5日", ""},
            {"次郎", "", "生年月日がありません"},
            {"三郎", "1985年1月1日", ""}};
  r.chosen = chosen;
  r.overlay = overlay;
  r.describe = [](int row) { return "row " + std::to_string(row); };
  return r;
}

// Each test opens the dialog itself, with the request it needs. The members are public because the
// case table's functions reach them through a reference to this class, and a derived test class
// may not use protected members that way.
class PartnerDialogTest : public ::testing::Test {
 public:  // the cases below drive the dialog through these
  // The request is kept in the fixture and the dialog is built on that copy, not on the argument.
  // One test replaces `request_.describe` while the dialog is open and expects the new function to
  // be called, so `request_` must stay alive and in place as long as the dialog does. Calling this
  // again replaces the earlier dialog.
  void open(const PartnerRequest& r) {
    request_ = r;
    dialog_ = std::make_unique<PartnerDialog>(nullptr, forms::partnerDialog(), request_);
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  void choose(int row) { dialog_->list()->setCurrentItem(dialog_->list()->topLevelItem(row)); }
  // This is the text of the result label. PartnerDialog has a result() of its own that hides the
  // one of QDialog, which gives the accept or reject code.
  std::string result() const { return dialog_->result()->text().toStdString(); }
  PartnerChoice choice() const { return dialog_->choice(); }

  // The order matters: members are destroyed from the last to the first, so the dialog goes before
  // the request it reads.
  PartnerRequest request_;
  std::unique_ptr<PartnerDialog> dialog_;
};

TEST_F(PartnerDialogTest, ShowsTheRowsAndGreysTheOnesThatCannotBeChosen) {
  open(request());
  EXPECT_EQ(dialog_->windowTitle().toStdString(), "相性を見る");
  QTreeWidget& list = *dialog_->list();
  EXPECT_EQ(list.headerItem()->text(0).toStdString(), "氏名");
  ASSERT_EQ(list.topLevelItemCount(), 3);
  EXPECT_EQ(list.topLevelItem(0)->text(1).toStdString(), "1990年5月5日");
  EXPECT_TRUE(list.topLevelItem(0)->flags() & Qt::ItemIsSelectable);
  // A greyed row loses its enabled flag, and its tooltip gives the reason, the same text as its
  // note.
  EXPECT_FALSE(list.topLevelItem(1)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(list.topLevelItem(1)->toolTip(0).toStdString(), "生年月日がありません");
  EXPECT_TRUE(list.hasFocus());
  // Opening with nobody chosen shows no result, although the list already has the focus.
  EXPECT_EQ(result(), "");
}

// What a screen reader finds: the list by its name, a row's empty note as なし (a greyed row's by
// its reason), the result by what it will hold until it holds it; and Enter in the list, which
// keeps the focus, says the result.
TEST_F(PartnerDialogTest, TheListNotesAndResultAreNamedAndTheResultSaid) {
  open(request());
  QTreeWidget& list = *dialog_->list();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Name),
            QString::fromUtf8("相手の一覧"));
  // The spoken text is kept under its own role, apart from the visible one, so a blank note can be
  // read aloud without anything appearing in the cell.
  EXPECT_EQ(list.topLevelItem(0)->data(2, Qt::AccessibleTextRole).toString(),
            QString::fromUtf8("なし"));
  EXPECT_EQ(list.topLevelItem(0)->text(2), QString());  // shown as before: empty
  EXPECT_EQ(list.topLevelItem(1)->text(2), QString::fromUtf8("生年月日がありません"));
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(dialog_->result());
  EXPECT_EQ(result->text(QAccessible::Name), QString::fromUtf8("相性の結果"));
  EXPECT_EQ(dialog_->announcer().lastWords(), QString());

  dialog_->activateWindow();
  // The focus check further down holds only in an active window, so the test waits for that before
  // sending keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  choose(2);
  int described = 0;
  // Swapped in after opening to count the calls. Enter in a list can both activate the row and
  // press a dialog's default button, and a count of 2 would show that both had run.
  request_.describe = [&described](int row) {
    ++described;
    return "row " + std::to_string(row);
  };
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(described, 1) << "Enter shows (and says) the result once";
  EXPECT_EQ(result->text(QAccessible::Name), QString::fromUtf8("row 2"));
  EXPECT_EQ(dialog_->announcer().lastWords(), QString::fromUtf8("row 2"));
  EXPECT_TRUE(list.hasFocus());
  // A double click on a row shows it, once too.
  const QRect first = list.visualItemRect(list.topLevelItem(0));
  // Item views take mouse events on their viewport, and visualItemRect() gives its place in the
  // viewport's coordinates. The count goes from 1 to 2 over the click and the double click
  // together, so a single click alone shows nothing.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(dialog_->announcer().lastWords(), QString::fromUtf8("row 0"));
  EXPECT_EQ(described, 2);
  // With the label empty again its name falls back to the words that say what it will hold.
  dialog_->clearButton()->click();
  EXPECT_EQ(result->text(QAccessible::Name), QString::fromUtf8("相性の結果"));
}

TEST_F(PartnerDialogTest, TheChoiceIsTheRowLastShownWithTheCheckBox) {
  // One way of using the dialog, `act`, and what must follow: the chosen row and overlay, and the
  // text of the result label.
  struct Case {
    const char* what;
    std::function<void(PartnerDialogTest&)> act;
    int row;
    bool overlay;
    std::string result;
  };
  const auto show = [](PartnerDialogTest& t) {
    QTest::mouseClick(t.dialog_->showButton(), Qt::LeftButton);
  };
  const auto check = [](PartnerDialogTest& t) { t.dialog_->overlayBox()->setChecked(true); };
  for (const Case& c : std::vector<Case>{
           {"nothing done", [](PartnerDialogTest&) {}, -1, false, ""},
           {"表示 on a row",
            [&](PartnerDialogTest& t) {
              t.choose(2);
              show(t);
            },
            2, false, "row 2"},
           {"Enter on a row, the box checked",
            [&](PartnerDialogTest& t) {
              // The box is checked before the row is shown, and the choice still carries it: row 0
              // with the overlay on.
              t.choose(0);
              check(t);
              QTest::keyClick(t.dialog_->list(), Qt::Key_Return);
            },
            0, true, "row 0"},
           {"the box and 表示 with nobody chosen",
            [&](PartnerDialogTest& t) {
              // With no current row there is nothing to show, so the result line asks for a
              // choice. The box is checked, yet the overlay comes back false: it counts only
              // together with a shown row.
              t.dialog_->list()->setCurrentItem(nullptr);
              check(t);
              show(t);
            },
            -1, false, "一覧から相手を選んでください。"},
           {"クリア after 表示",
            [&](PartnerDialogTest& t) {
              // Clearing takes back everything the three steps before it set: the row returns to
              // -1, the overlay to false and the result to empty.
              t.choose(0);
              check(t);
              show(t);
              QTest::mouseClick(t.dialog_->clearButton(), Qt::LeftButton);
            },
            -1, false, ""},
       }) {
    SCOPED_TRACE(c.what);
    // Each case gets a new dialog, so no choice or checked box passes from one to the next.
    open(request());
    c.act(*this);
    EXPECT_EQ(choice().row, c.row);
    EXPECT_EQ(choice().overlay, c.overlay);
    EXPECT_EQ(result(), c.result);
  }
}

TEST_F(PartnerDialogTest, OpensOnTheRowChosenBeforeShownWithItsCheckBox) {
  // The earlier choice is shown at once, with no button pressed: row 2 is current, described and
  // already the answer, so closing the dialog unchanged would keep it.
  open(request(2, true));
  EXPECT_EQ(dialog_->list()->currentItem(), dialog_->list()->topLevelItem(2));
  EXPECT_EQ(result(), "row 2");
  EXPECT_EQ(choice().row, 2);
  EXPECT_TRUE(choice().overlay);
}

TEST_F(PartnerDialogTest, AGreyedRowIsNeverShown) {
  open(request());
  // A greyed row can still be made current from code, and NoUpdate does so without selecting it.
  // 表示 must then act as if nobody was chosen.
  dialog_->list()->setCurrentItem(dialog_->list()->topLevelItem(1), 0,
                                  QItemSelectionModel::NoUpdate);
  QTest::mouseClick(dialog_->showButton(), Qt::LeftButton);
  EXPECT_EQ(choice().row, -1);
  EXPECT_EQ(result(), "一覧から相手を選んでください。");
}

TEST_F(PartnerDialogTest, WithoutRowsItSaysSoAndShowsNothing) {
  PartnerRequest empty = request();
  empty.rows.clear();
  empty.emptyText = "誕生日データがありません。";
  open(empty);
  // Without rows no list is made at all, so list() is null and may not be used in this state. A
  // label takes its place, found by its object name.
  EXPECT_EQ(dialog_->list(), nullptr);
  const auto* note = dialog_->findChild<QLabel*>("partnerEmpty");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text().toStdString(), "誕生日データがありません。");
  EXPECT_FALSE(dialog_->showButton()->isEnabled());
  EXPECT_EQ(choice().row, -1);
}

TEST_F(PartnerDialogTest, EscClosesIt) {
  open(request());
  QTest::keyClick(dialog_->list(), Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  // The cast reaches the result() of QDialog, which the dialog's own label of that name hides.
  EXPECT_EQ(static_cast<QDialog&>(*dialog_).result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tavimo::platform::qt
