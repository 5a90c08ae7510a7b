/*
 * Keeps the open forms by upper-case name, turns what they report into a bounded queue of handler
 * names, and opens the dialogs and the two lasting windows. Queued events run later, from
 * deliverOldest; only a QUERYCLOSE handler runs straight from the form's close request. An
 * exception there must not travel through Qt, so it is kept in pending_ and thrown from
 * processMessages, waitForEvent or the method whose dialog has just returned. Closed forms wait in
 * closing_ until one of the first two clears it.
 */
#include "platform/qt/runtime/qt_runtime.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

#include "platform/errors.h"
#include "platform/names.h"
#include "platform/qt/dialogs/day_list_window.h"
#include "platform/qt/dialogs/month_count_dialog.h"
#include "platform/qt/dialogs/partner_dialog.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/pictures/print_page.h"

namespace tavimo::platform::qt {

// Defined here because the unique_ptr members need the full types of HelpWindow and DayListWindow,
// which the header only declares.
QtFormRuntime::QtFormRuntime() = default;

// The day list goes first, since its callbacks use forms_ and queue_. The queue holds plain form
// pointers, so it is emptied before the forms are destroyed.
QtFormRuntime::~QtFormRuntime() {
  dayList_.reset();
  help_.reset();
  queue_.clear();
  closing_.clear();
  forms_.clear();
}

Form& QtFormRuntime::createForm(const FormLayout& layout) {
  const std::string key = upperName(layout.name);
  if (forms_.count(key)) throw RuntimeError("form " + key + " is already open");
  auto form = std::make_unique<QtForm>(*this, layout, glyphs_);
  // Taken before the move: the map takes over the pointer, while the form itself stays where it
  // is.
  QtForm& ref = *form;
  if (mainForm_.empty()) mainForm_ = key;
  forms_.emplace(key, std::move(form));
  return ref;
}

Form* QtFormRuntime::findForm(std::string_view name) {
  return qtForm(name);
}

QtForm* QtFormRuntime::qtForm(std::string_view name) {
  auto it = forms_.find(upperName(name));
  return it == forms_.end() ? nullptr : it->second.get();
}

// Acts only on the very object registered under the name, so a second call for a form already
// waiting in closing_ does nothing. Its queued events are dropped first, because their pointers
// would outlive the form.
void QtFormRuntime::closeForm(Form& form) {
  auto it = forms_.find(upperName(form.name()));
  if (it == forms_.end() || it->second.get() != &form) return;
  std::erase_if(queue_, [&](const QueuedEvent& e) { return e.form == it->second.get(); });
  it->second->QWidget::hide();
  // The form may be closing from inside one of its own Qt callbacks: delete it later.
  closing_.push_back(std::move(it->second));
  forms_.erase(it);
}

// Stores the handler's name, not the handler: control "Button1" and event "on" give BUTTON1_ON,
// looked up when the event is delivered.
void QtFormRuntime::queueEvent(QtForm& form, std::string control, std::string event) {
  if (queue_.size() >= kQueueCapacity) return;  // a full queue drops what comes on top
  queue_.push_back({&form, upperName(control) + "_" + upperName(event)});
}

void QtFormRuntime::deliverOldest() {
  if (queue_.empty()) return;
  // Copied and removed before the handler runs, since the handler may close forms or process
  // messages and so change the queue. An event without a handler is used up all the same.
  const QueuedEvent e = queue_.front();
  queue_.pop_front();
  if (!handlers_) return;
  if (const Handler* h = handlers_->find(e.handler)) (*h)(*e.form);
}

// A QUERYCLOSE handler takes over the decision entirely: nothing is closed here after it, whether
// it returns or throws. Without one, the main form stays open and only asks for the program's end,
// and another form is closed.
void QtFormRuntime::formCloseRequested(QtForm& form) {
  const std::string key = upperName(form.name());
  // The one handler run at once from a window message: the close box of a form.
  if (const Handler* h = handlers_ ? handlers_->find(key + "_QUERYCLOSE") : nullptr) {
    try {
      (*h)(form);
    } catch (...) {
      pending_ = std::current_exception();  // thrown again where the program can stop
    }
    return;
  }
  if (key == mainForm_) {
    endRequested_ = true;
    return;
  }
  closeForm(form);
}

void QtFormRuntime::rethrowPending() {
  // The exchange empties pending_ before the throw, so one error is reported once.
  if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

void QtFormRuntime::processMessages() {
  QCoreApplication::processEvents();
  // The callbacks run by processEvents above have returned, so the forms they closed can go. This
  // comes before the rethrow, which would otherwise skip it.
  closing_.clear();
  rethrowPending();
}

void QtFormRuntime::waitForEvent() {
  // A pass that does not block comes first, so a kept error is thrown before any waiting.
  processMessages();
  // One wake-up may be a mere repaint that queues nothing, hence the loop.
  while (queue_.empty() && !endRequested_) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    closing_.clear();
    rethrowPending();
  }
}

Answer QtFormRuntime::messageBox(Form* owner, const MessageBox& box) {
  if (responder_) return responder_(owner, box);
  // An owner that is no longer open gives no parent, and the box then blocks all the windows.
  auto* parent = owner ? qtForm(owner->name()) : nullptr;
  QMessageBox dialog(
      box.icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Information,
      QString::fromStdString(box.caption), QString::fromStdString(box.text),
      box.buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
      parent);
  // The button texts of a Japanese desktop.
  if (auto* cancel = dialog.button(QMessageBox::Cancel))
    cancel->setText(QString::fromUtf8("キャンセル"));
  // Esc needs a button that exists: with OK alone it answers Ok.
  dialog.setEscapeButton(box.buttons == Buttons::OkCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  if (parent && parent->isAlwaysOnTop()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // A box holds its owner only: the other forms stay usable, and their clicks wait in the queue
  // until the answer (the data form's page buttons during the delete question).
  if (parent) dialog.setWindowModality(Qt::WindowModal);
  const int answer = dialog.exec();
  // An error from a handler that ran while the box was open takes precedence over the answer.
  rethrowPending();
  return answer == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void QtFormRuntime::showHelp(const std::string& firstPage, const HelpWindowLayout& window) {
  const QFileInfo page(QString::fromStdString(firstPage));
  // Tested before any window is made or raised, so a failure changes nothing on the screen.
  if (!page.isFile() || !page.isReadable()) throw RuntimeError("no help pages at " + firstPage);
  // The page and layout passed in count only when the window is first made. Later calls check the
  // page but leave a visible window on the one it shows.
  if (!help_)
    help_ = std::make_unique<HelpWindow>(page.absoluteFilePath(), window);
  else if (!help_->isVisible())
    help_->restart();  // closed since: it opens anew on the first page
  // As a viewer's window is: shown, raised and given the keyboard, its page the focus, so that a
  // screen reader says the window and the page it opened on.
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void QtFormRuntime::showDayList(const DayListLayout& layout, const DayListContent& content) {
  if (!dayList_) {
    QtForm* main = qtForm(mainForm_);
    // Copies for the callback below, which can run long after the caller's layout is gone.
    const std::string control(layout.saveControl), event(layout.saveEvent);
    // A window of its own, as the help window is: no form's child, which a form's closing would
    // take with it.
    dayList_ = std::make_unique<DayListWindow>(
        nullptr, layout,
        [this, control, event] {
          // Looked up at each save, as the form may have been closed since the list was opened.
          if (QtForm* owner = qtForm(mainForm_)) queueEvent(*owner, control, event);
        },
        [this](std::exception_ptr failure) { pending_ = failure; });
    if (printResponder_) dayList_->setPrintResponder(printResponder_);
    if (main && main->isAlwaysOnTop()) dayList_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  // Set on every call, so a list that was hidden and missed refreshes is up to date before it
  // shows.
  dayList_->setContent(content);
  dayList_->show();
  dayList_->raise();
  dayList_->activateWindow();
}

void QtFormRuntime::setPrintResponder(PrintResponder responder) {
  printResponder_ = std::move(responder);
  // Passes the member on, because the parameter has been moved from.
  if (dayList_) dayList_->setPrintResponder(printResponder_);
}

void QtFormRuntime::refreshDayList(const DayListContent& content) {
  if (dayList_ && dayList_->isVisible()) dayList_->setContent(content);
}

namespace {

// The extension of a filter's first pattern: "PNG 画像 (*.png *.PNG)" gives "png".
QString firstExtension(const std::string& filter) {
  const auto star = filter.find("*.");
  if (star == std::string::npos) return {};
  // The pattern ends at a space, bracket or semicolon. With none of these, npos goes on to substr
  // as the length and takes the rest.
  const auto end = filter.find_first_of(" );", star + 2);
  return QString::fromStdString(
      filter.substr(star + 2, end == std::string::npos ? end : end - star - 2));
}

}  // namespace

std::optional<SaveChoice> QtFormRuntime::askSavePath(Form* owner, const SaveRequest& request) {
  if (request.filters.empty()) throw RuntimeError("a save dialog without a file type");
  // With three filters, 5 becomes 2 and -1 becomes 0. The list must not be empty here, or the
  // upper bound would be below the lower.
  const int chosen = std::clamp(request.filter, 0, static_cast<int>(request.filters.size()) - 1);
  const QString folder =
      saveFolder_.empty() ? QDir::homePath() : QString::fromStdString(saveFolder_);
  const std::string proposed =
      QDir(folder).filePath(QString::fromStdString(request.fileName)).toStdString();
  std::optional<SaveChoice> choice;
  if (saveResponder_) {
    choice = saveResponder_(owner, request, proposed);
  } else {
    auto* parent = owner ? qtForm(owner->name()) : nullptr;
    QStringList filters;
    for (const auto& f : request.filters) filters << QString::fromStdString(f);
    QFileDialog dialog(parent, QString::fromStdString(request.caption),
                       QString::fromStdString(proposed));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[chosen]);
    dialog.setDefaultSuffix(firstExtension(request.filters[chosen]));
    // The added extension has to follow the file type when the user changes it in the open dialog.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& f) {
      dialog.setDefaultSuffix(firstExtension(f.toStdString()));
    });
    if (parent && parent->isAlwaysOnTop()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int answer = dialog.exec();
    rethrowPending();
    if (answer == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      choice = SaveChoice{dialog.selectedFiles().front().toStdString(),
                          static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
      // indexOf gives -1 when the dialog's filter text matches none of ours; the one chosen at the
      // start then stands.
      if (choice->filter < 0) choice->filter = chosen;
    }
  }
  // Runs for a scripted answer too. A cancelled dialog keeps the earlier folder.
  if (choice)
    saveFolder_ = QFileInfo(QString::fromStdString(choice->path)).absolutePath().toStdString();
  return choice;
}

// Collects the drawing operations of all pages before the preview opens, so each repaint, for
// another paper size say, works from the same pages. The paint callback refers to local variables,
// which is possible because the dialog runs and ends inside this call.
void QtFormRuntime::printPicture(Form& form, const PrintRequest& request) {
  QtForm* owner = qtForm(form.name());
  if (!owner || owner != &form) throw RuntimeError("printing a form that is not open");
  // What the surface shows now, and how it was painted: the preview may paint it many times.
  std::vector<PrintedPage> pages{{owner->ops(), QString::fromStdString(request.header)}};
  for (const PrintPage& more : request.morePages)
    pages.push_back({owner->drawnOps(more.draw), QString::fromStdString(more.header)});
  const PaintOptions options = owner->paintOptions(1);

  QPrinter printer(QPrinter::HighResolution);
  setUpPrinter(printer, QString::fromStdString(request.document));
  QPrintPreviewDialog preview(&printer, owner);
  preview.setWindowTitle(QString::fromUtf8("印刷プレビュー"));
  std::exception_ptr failed;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) {
    try {
      // May run several times; failed keeps the latest error, as an exception must not pass
      // through Qt's signal.
      printPages(*p, pages, options, request.top);
    } catch (...) {
      failed = std::current_exception();  // thrown again once the dialog has closed
    }
  });
  if (owner->isAlwaysOnTop()) preview.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (printResponder_) {
    printResponder_(preview, printer);
  } else {
    preview.resize(900, 680);
    preview.exec();
  }
  // When a handler and the painting have both failed, the handler's error is the one thrown.
  rethrowPending();
  if (failed) std::rethrow_exception(failed);
}

std::optional<int> QtFormRuntime::askMonthCount(Form* owner,
                                                const MonthCountDialogLayout& dialogLayout,
                                                const MonthCountRequest& request) {
  if (monthCountResponder_) return monthCountResponder_(owner, dialogLayout, request);
  auto* parent = owner ? qtForm(owner->name()) : nullptr;
  MonthCountDialog dialog(parent, dialogLayout, request);
  if (parent && parent->isAlwaysOnTop()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (parent) dialog.setWindowModality(Qt::WindowModal);
  const int answer = dialog.exec();
  rethrowPending();
  // Esc and the close button end the dialog as rejected, so they give no count.
  if (answer != QDialog::Accepted) return std::nullopt;
  return dialog.months();
}

PartnerChoice QtFormRuntime::askPartner(Form* owner, const PartnerDialogLayout& dialogLayout,
                                        const PartnerRequest& request) {
  auto* parent = owner ? qtForm(owner->name()) : nullptr;
  PartnerDialog dialog(parent, dialogLayout, request);
  if (parent && parent->isAlwaysOnTop()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (parent) dialog.setWindowModality(Qt::WindowModal);
  // The result of exec is not used: the choice is read from the dialog however it was closed.
  dialog.exec();
  rethrowPending();
  return dialog.choice();
}

}  // namespace tavimo::platform::qt
