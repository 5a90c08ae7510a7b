#pragma once
// The day list on Qt Widgets: the heading and the coming days in words over a table of the
// month, one row a day, with its column heads and a name for a screen reader (a real table: its
// cells are read with their heads). Not modal. Keyboard: the arrows move through the rows, Shift
// with them selects, Ctrl+C or コピー copies the selected rows as tab-separated lines, Esc closes.
// 印刷 shows the print preview of its A4 page; 保存 calls back, for the program saves the table.

#include <QDialog>
#include <exception>
#include <functional>

#include "platform/day_list.h"

class QLabel;
class QPrintPreviewDialog;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace tavimo::platform::qt {

class DayListWindow : public QDialog {
  Q_OBJECT

 public:
  // `save` is 保存's; `failed` takes what went wrong in a print started by 印刷, for a window's
  // button cannot throw into Qt.
  DayListWindow(QWidget* parent, const DayListLayout& layout, std::function<void()> save,
                std::function<void(std::exception_ptr)> failed);

  // Shows the content, the focus on today's row (else the first), nothing selected beyond it.
  void setContent(const DayListContent& content);
  // The selected rows' copy lines, one a line, in the rows' order; empty with none selected.
  QString selectedRowsText() const;

  // Tests print from the preview instead of showing it, as the form runtime's responder does.
  using PrintResponder = std::function<void(QPrintPreviewDialog& preview, QPrinter& printer)>;
  void setPrintResponder(PrintResponder responder) { printResponder_ = std::move(responder); }
  // Shows the print preview of the page (or gives it to the responder). A printer that cannot
  // start is a RuntimeError.
  void print();

  QTableWidget* table() const { return table_; }
  QLabel* heading() const { return heading_; }
  QLabel* summary() const { return summary_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* copyButton() const { return copy_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void copySelectedRows();

  const DayListLayout& layout_;
  std::function<void()> saveCallback_;
  std::function<void(std::exception_ptr)> failed_;
  PrintResponder printResponder_;
  DayListContent content_;
  QLabel* heading_ = nullptr;
  QLabel* summary_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace tavimo::platform::qt
