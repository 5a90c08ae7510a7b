// The question of how many months with the program's own words, driven as a user drives it: the
// first choice on when it opens, the arrows choose, Enter takes the choice, Esc cancels; a screen
// reader hears the choices under the question's line.

#include "platform/qt/dialogs/month_count_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "forms/forms.h"

namespace tavimo::platform::qt {
namespace {

class MonthCountDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<MonthCountDialog>(nullptr, forms::monthCountDialog(),
                                                MonthCountRequest{"印刷", "2024年11月から"});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  // The dialog's answer once `key` is pressed where the focus is.
  int answerTo(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    return dialog->result();
  }
  std::unique_ptr<MonthCountDialog> dialog;
};

TEST_F(MonthCountDialogTest, ShowsTheWordsWithOneMonthChosen) {
  EXPECT_EQ(dialog->windowTitle().toStdString(), "印刷");
  ASSERT_NE(dialog->findChild<QLabel*>(), nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>()->text().toStdString(), "2024年11月から");
  std::vector<std::string> labels;
  for (QRadioButton* b : dialog->choices()) labels.push_back(b->text().toStdString());
  EXPECT_EQ(labels, (std::vector<std::string>{"1か月", "3か月", "6か月", "12か月"}));
  EXPECT_TRUE(dialog->choices()[0]->isChecked());
  EXPECT_EQ(dialog->months(), 1);
  EXPECT_EQ(dialog->okButton()->text().toStdString(), "OK");
  // The choices stand in a group named by the question, as a screen reader says it.
  QGroupBox* group = dialog->findChild<QGroupBox*>();
  ASSERT_NE(group, nullptr);
  QAccessibleInterface* told = QAccessible::queryAccessibleInterface(group);
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->text(QAccessible::Name).toStdString(), "何か月分にしますか。");
}

TEST_F(MonthCountDialogTest, TheArrowsChooseAndEnterTakesTheChoice) {
  EXPECT_EQ(QApplication::focusWidget(), dialog->choices()[0]);
  QTest::keyClick(dialog->choices()[0], Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(dialog->choices()[2]->isChecked());
  EXPECT_EQ(answerTo(Qt::Key_Return), QDialog::Accepted);
  EXPECT_EQ(dialog->months(), 6);
}

TEST_F(MonthCountDialogTest, EscCancels) {
  QTest::keyClick(dialog->choices()[0], Qt::Key_Down);
  EXPECT_EQ(answerTo(Qt::Key_Escape), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MonthCountDialogTest, TheLastChoiceIsTwelveMonths) {
  dialog->choices()[3]->click();
  dialog->okButton()->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->months(), 12);
}

}  // namespace
}  // namespace tavimo::platform::qt
