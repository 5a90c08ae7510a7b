#include "platform/qt/dialogs/partner_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/base/utf8_text.h"

namespace tavimo::platform::qt {

namespace {

// The list: one line a row, the name, the birth date and, for a row that cannot be chosen, why.
QTreeWidget* makeList(QWidget* parent, const PartnerDialogLayout& layout,
                      const std::vector<PartnerRow>& rows) {
  auto* list = new QTreeWidget(parent);
  list->setAccessibleName(qs(layout.listName));
  list->setColumnCount(3);
  list->setHeaderLabels({qs(layout.nameColumn), qs(layout.dateColumn), qs(layout.noteColumn)});
  list->setRootIsDecorated(false);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const PartnerRow& row : rows) {
    auto* item = new QTreeWidgetItem(list, {qs(row.name), qs(row.date), qs(row.fault)});
    if (!row.fault.empty()) {
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      item->setToolTip(0, qs(row.fault));
    } else {
      // Said for the empty cell, not shown.
      item->setData(2, Qt::AccessibleTextRole, qs(layout.noNote));
    }
  }
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->setMinimumWidth(440);
  return list;
}

}  // namespace

PartnerDialog::PartnerDialog(QWidget* parent, const PartnerDialogLayout& layout,
                             const PartnerRequest& request)
    : QDialog(parent),
      request_(request),
      choosePrompt_(qs(layout.choosePrompt)),
      resultName_(qs(layout.resultName)) {
  setWindowTitle(qs(layout.caption));
  auto* column = new QVBoxLayout(this);
  // Its lines as the request breaks them: Qt would wrap Japanese between any two characters,
  // inside a word (くださ／い). The dialog grows to the longest line instead.
  intro_ = new QLabel(qs(request.intro), this);
  intro_->setWordWrap(false);
  column->addWidget(intro_);

  if (request.rows.empty()) {
    auto* empty = new QLabel(qs(request.emptyText), this);
    empty->setWordWrap(true);
    empty->setObjectName("partnerEmpty");
    column->addWidget(empty);
  } else {
    list_ = makeList(this, layout, request.rows);
    intro_->setBuddy(list_);
    column->addWidget(list_);
    if (request.chosen >= 0 && request.chosen < list_->topLevelItemCount())
      list_->setCurrentItem(list_->topLevelItem(request.chosen));
    // A double click shows the row. Enter in the list is the default button's (表示): the list's
    // own activation of it too would show the result twice, and a screen reader say it twice.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { showChosen(); });
  }

  overlay_ = new QCheckBox(qs(layout.overlayBox), this);
  overlay_->setChecked(request.overlay);
  column->addWidget(overlay_);
  result_ = new QLabel(this);
  result_->setWordWrap(true);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  result_->setMinimumHeight(3 * fontMetrics().height());
  result_->setAccessibleName(resultName_);
  column->addWidget(result_);

  auto* buttons = new QDialogButtonBox(this);
  show_ = buttons->addButton(qs(layout.showButton), QDialogButtonBox::ActionRole);
  clear_ = buttons->addButton(qs(layout.clearButton), QDialogButtonBox::ResetRole);
  QPushButton* close = buttons->addButton(qs(layout.closeButton), QDialogButtonBox::RejectRole);
  show_->setDefault(true);  // Enter shows the chosen row
  show_->setEnabled(list_ != nullptr);
  connect(show_, &QPushButton::clicked, this, [this] { showChosen(); });
  connect(clear_, &QPushButton::clicked, this, [this] { clearChoice(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  column->addWidget(buttons);

  if (request.chosen >= 0) showChosen();
  if (list_) list_->setFocus();
}

void PartnerDialog::showChosen() {
  const int row = list_ ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
  if (row < 0 || !request_.rows[std::size_t(row)].fault.empty()) {
    setResult(choosePrompt_);
  } else {
    shown_ = row;
    setResult(request_.describe ? qs(request_.describe(row)) : QString());
  }
  if (!result_->text().isEmpty()) announcer_->announce(result_->text());
}

void PartnerDialog::clearChoice() {
  shown_ = -1;
  overlay_->setChecked(false);
  setResult(QString());
}

void PartnerDialog::setResult(const QString& text) {
  result_->setText(text);
  result_->setAccessibleName(text.isEmpty() ? resultName_ : text);
}

PartnerChoice PartnerDialog::choice() const {
  return {shown_, shown_ >= 0 && overlay_->isChecked()};
}

}  // namespace tavimo::platform::qt
