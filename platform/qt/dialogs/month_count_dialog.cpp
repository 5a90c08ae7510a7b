/*
 * Builds a column of radio buttons from the layout's choices and turns the one left on back into a
 * number of months. The constructor makes one button a choice, in order, and months() relies on
 * that shared index.
 */
#include "platform/qt/dialogs/month_count_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/base/utf8_text.h"

namespace tavimo::platform::qt {

namespace {}  // namespace

// The layout is kept by reference and read again by months(), so it must outlive the dialog; the
// request is read only here.
MonthCountDialog::MonthCountDialog(QWidget* parent, const MonthCountDialogLayout& layout,
                                   const MonthCountRequest& request)
    : QDialog(parent), layout_(layout) {
  setWindowTitle(qs(request.caption));
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(qs(request.intro), this));

  auto* group = new QGroupBox(qs(layout.prompt), this);
  auto* rows = new QVBoxLayout(group);
  for (const MonthCountChoice& choice : layout.choices) {
    // The shared parent makes the buttons exclusive: checking one unchecks the others.
    auto* button = new QRadioButton(qs(choice.label), group);
    rows->addWidget(button);
    buttons_.push_back(button);
  }
  if (!buttons_.empty()) buttons_.front()->setChecked(true);
  column->addWidget(group);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(qs(layout.okButton), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(qs(layout.cancelButton), QDialogButtonBox::RejectRole);
  ok_->setDefault(true);  // Enter takes the choice
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  column->addWidget(buttons);
  if (!buttons_.empty()) buttons_.front()->setFocus();
}

int MonthCountDialog::months() const {
  // With the third button on, i is 2 and choices[2].months is returned.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return layout_.choices[i].months;
  // Reached with no button on; an empty layout gives 1.
  return layout_.choices.empty() ? 1 : layout_.choices.front().months;
}

}  // namespace tavimo::platform::qt
