/*
 * Shows a list of days in a non-modal dialog, with a heading, a summary and a table, and lets the
 * user copy, print or save it. Each new content is kept whole and also spread over the widgets;
 * copying and printing read the kept content, not the cells, so a table row's number must stay its
 * index there. Saving is left to the caller's callback, and an error while printing travels back
 * through the preview to the button's handler, which gives it to the failure callback.
 */
#include "platform/qt/dialogs/day_list_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <set>

#include "platform/qt/base/utf8_text.h"
#include "platform/qt/dialogs/day_list_print.h"

namespace tavimo::platform::qt {

namespace {

QTableWidget* makeTable(QWidget* parent, const DayListLayout& layout) {
  auto* table = new QTableWidget(0, int(kDayListColumns), parent);
  QStringList heads;
  for (std::string_view head : layout.columns) heads << qs(head);
  table->setHorizontalHeaderLabels(heads);
  table->setAccessibleName(qs(layout.tableName));
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setTabKeyNavigation(false);  // Tab goes on to the buttons
  // The numbers as wide as they are; the marked rows' words share the rest, wrapped, each row as
  // high as its words.
  QHeaderView* columns = table->horizontalHeader();
  for (int c = 0; c < int(kDayListColumns); ++c)
    columns->setSectionResizeMode(c, c < 5 ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
  table->setWordWrap(true);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

}  // namespace

DayListWindow::DayListWindow(QWidget* parent, const DayListLayout& layout,
                             std::function<void()> save,
                             std::function<void(std::exception_ptr)> failed)
    : QDialog(parent), layout_(layout), saveCallback_(std::move(save)), failed_(std::move(failed)) {
  setWindowTitle(qs(layout.caption));
  setModal(false);
  auto* column = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  column->addWidget(heading_);
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextFormat(Qt::PlainText);
  column->addWidget(summary_);
  table_ = makeTable(this, layout);
  // Lets eventFilter see the table's keys before the table does, which its copy key depends on.
  table_->installEventFilter(this);
  column->addWidget(table_, 1);

  auto* buttons = new QHBoxLayout;
  copy_ = new QPushButton(qs(layout.copyButton), this);
  print_ = new QPushButton(qs(layout.printButton), this);
  save_ = new QPushButton(qs(layout.saveButton), this);
  auto* close = new QPushButton(qs(layout.closeButton), this);
  // Buttons in a QDialog are auto-default otherwise, and Enter in the table would press one of
  // them.
  for (QPushButton* b : {copy_, print_, save_, close}) b->setAutoDefault(false);
  buttons->addWidget(copy_);
  buttons->addStretch(1);
  buttons->addWidget(print_);
  buttons->addWidget(save_);
  buttons->addWidget(close);
  column->addLayout(buttons);
  connect(copy_, &QPushButton::clicked, this, &DayListWindow::copySelectedRows);
  connect(print_, &QPushButton::clicked, this, [this] {
    // Qt does not support an exception leaving a slot, so whatever print throws ends here and is
    // handed on as a pointer.
    try {
      print();
    } catch (...) {
      if (failed_) failed_(std::current_exception());
    }
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    if (saveCallback_) saveCallback_();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  resize(760, 640);
}

void DayListWindow::setContent(const DayListContent& content) {
  content_ = content;
  heading_->setText(qs(content.heading));
  summary_->setText(qs(content.summary));
  // Without this, rows selected in the old content could stay selected by number over different
  // days.
  table_->clearSelection();
  table_->setRowCount(int(content.rows.size()));
  // The rows' heads are hidden, but a screen reader names a row by its head: its date.
  QStringList dates;
  for (const DayListRow& row : content.rows) dates << qs(row.cells[0]);
  table_->setVerticalHeaderLabels(dates);
  // Stays 0 when no row is today's, so the first row becomes the current one.
  int todayRow = 0;
  for (int r = 0; r < int(content.rows.size()); ++r) {
    const DayListRow& row = content.rows[std::size_t(r)];
    if (row.today) todayRow = r;
    for (int c = 0; c < int(kDayListColumns); ++c) {
      auto* item = new QTableWidgetItem(qs(row.cells[std::size_t(c)]));
      if (c >= 2 && c <= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (row.today) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      // The table owns the item and deletes the one it replaces, so filling it again needs no
      // clean-up.
      table_->setItem(r, c, item);
    }
  }
  if (!content.rows.empty()) table_->setCurrentCell(todayRow, 0);
  table_->setFocus();
}

QString DayListWindow::selectedRowsText() const {
  // A selected row gives one index for each of its cells; the set keeps its number once and in
  // ascending order, so rows picked as 4, then 2 are copied as 2, 4.
  std::set<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
    rows.insert(index.row());
  QString text;
  for (int r : rows)
    if (r < int(content_.rows.size())) text += qs(content_.rows[std::size_t(r)].copyLine) + "\n";
  return text;
}

void DayListWindow::copySelectedRows() {
  const QString text = selectedRowsText();
  // With nothing selected the clipboard keeps what it had.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool DayListWindow::eventFilter(QObject* watched, QEvent* event) {
  // The table's own copy takes one cell; this one takes the selected rows.
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    copySelectedRows();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DayListWindow::print() {
  // Declared before the preview, which only points to it, so that it is destroyed after it.
  QPrinter printer(QPrinter::HighResolution);
  setUpDayListPrinter(printer, qs(content_.document));
  QPrintPreviewDialog preview(&printer, this);
  preview.setWindowTitle(QString::fromUtf8("印刷プレビュー"));
  std::exception_ptr failed;
  // The preview asks for the page whenever it has to draw it anew, so this may run more than once;
  // an exception is held back rather than thrown through Qt's event loop.
  connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) {
    try {
      printDayList(*p, layout_, content_);
    } catch (...) {
      failed = std::current_exception();  // thrown again once the dialog has closed
    }
  });
  // A responder, when set, gets the preview and printer in place of the modal dialog; errors from
  // painting are still thrown below.
  if (printResponder_) {
    printResponder_(preview, printer);
  } else {
    preview.resize(700, 860);
    preview.exec();
  }
  if (failed) std::rethrow_exception(failed);
}

}  // namespace tavimo::platform::qt
