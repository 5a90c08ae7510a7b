#pragma once
// The two-people dialog on Qt Widgets: the kept people in a list (the ones that cannot be chosen
// greyed, with the reason), 表示 showing what the chosen one gives, the check box that puts the
// chosen one's curves over the chart, クリア and 閉じる. Keyboard: the arrows choose, Enter is
// 表示, Space the check box, Esc 閉じる.

#include <QDialog>

#include "platform/runtime.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tavimo::platform::qt {

class PartnerDialog : public QDialog {
  Q_OBJECT

 public:
  PartnerDialog(QWidget* parent, const PartnerRequest& request);

  PartnerChoice choice() const;

  // For the tests, which drive it as a user would.
  QTreeWidget* list() const { return list_; }
  QCheckBox* overlayBox() const { return overlay_; }
  QPushButton* showButton() const { return show_; }
  QPushButton* clearButton() const { return clear_; }
  QLabel* result() const { return result_; }

 private:
  void showChosen();
  void clearChoice();

  const PartnerRequest& request_;
  QTreeWidget* list_ = nullptr;  // none when there are no rows
  QCheckBox* overlay_ = nullptr;
  QPushButton* show_ = nullptr;
  QPushButton* clear_ = nullptr;
  QLabel* result_ = nullptr;
  int shown_ = -1;
};

}  // namespace tavimo::platform::qt
