#pragma once
// How many months, on Qt Widgets: the month counted from, the layout's choices as radio buttons
// in a group named by its line (as a screen reader says it), and OK and Cancel. Keyboard, a
// dialog's own: the arrows choose, Enter is OK (the default button), Esc cancels.

#include <QDialog>
#include <optional>
#include <vector>

#include "platform/layout.h"
#include "platform/runtime.h"

class QPushButton;
class QRadioButton;

namespace tavimo::platform::qt {

class MonthCountDialog : public QDialog {
  Q_OBJECT

 public:
  MonthCountDialog(QWidget* parent, const MonthCountDialogLayout& layout,
                   const MonthCountRequest& request);

  // The months of the choice left on; read once the dialog is accepted.
  int months() const;

  // For the tests, which drive it as a user would.
  const std::vector<QRadioButton*>& choices() const { return buttons_; }
  QPushButton* okButton() const { return ok_; }

 private:
  const MonthCountDialogLayout& layout_;
  std::vector<QRadioButton*> buttons_;  // in the layout's order
  QPushButton* ok_ = nullptr;
};

}  // namespace tavimo::platform::qt
