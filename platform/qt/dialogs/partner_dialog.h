#pragma once
// The two-people dialog on Qt Widgets: the kept people in a list (the ones that cannot be chosen
// greyed, with the reason), a button showing what the chosen one gives, the check box that puts
// the chosen one's curves over the chart, a button that clears the choice and one that closes.
// Its words are its layout's. Keyboard, a dialog's own: the arrows choose, Enter shows (the
// default button), Space the check box, Esc closes.

#include <QDialog>

#include "platform/layout.h"
#include "platform/qt/base/announcer.h"
#include "platform/runtime.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tavimo::platform::qt {

class PartnerDialog : public QDialog {
  Q_OBJECT

 public:
  PartnerDialog(QWidget* parent, const PartnerDialogLayout& layout, const PartnerRequest& request);

  PartnerChoice choice() const;

  // For the tests, which drive it as a user would.
  QLabel* intro() const { return intro_; }
  QTreeWidget* list() const { return list_; }
  QCheckBox* overlayBox() const { return overlay_; }
  QPushButton* showButton() const { return show_; }
  QPushButton* clearButton() const { return clear_; }
  QLabel* result() const { return result_; }
  Announcer& announcer() { return *announcer_; }

 private:
  void showChosen();
  void clearChoice();
  // The result's text, and the name a screen reader finds it by: its text, or while it has
  // none, the layout's name for it.
  void setResult(const QString& text);

  const PartnerRequest& request_;
  QString choosePrompt_;  // 表示 with no row that can be chosen
  QLabel* intro_ = nullptr;
  QString resultName_;
  QTreeWidget* list_ = nullptr;  // none when there are no rows
  QCheckBox* overlay_ = nullptr;
  QPushButton* show_ = nullptr;
  QPushButton* clear_ = nullptr;
  QLabel* result_ = nullptr;
  int shown_ = -1;
  // The focus stays in the list when 表示 or Enter shows a result: the result is said.
  Announcer* announcer_ = new Announcer(*this);
};

}  // namespace tavimo::platform::qt
