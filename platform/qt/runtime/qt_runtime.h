#pragma once
// The form runtime on Qt Widgets: forms from layouts, the event queue, message boxes.

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "platform/qt/base/keypad_keys.h"
#include "platform/qt/runtime/qt_form.h"
#include "platform/qt/runtime/qt_glyphs.h"
#include "platform/runtime.h"

class QPrintPreviewDialog;
class QPrinter;

namespace tavimo::platform::qt {

class DayListWindow;
class HelpWindow;

class QtFormRuntime : public FormRuntime, public FormEvents {
 public:
  static constexpr size_t kQueueCapacity = 64;

  QtFormRuntime();
  ~QtFormRuntime() override;

  Form& createForm(const FormLayout& layout) override;
  Form* findForm(std::string_view name) override;
  void closeForm(Form& form) override;
  void setHandlers(const HandlerTable* handlers) override { handlers_ = handlers; }
  bool hasEvent() const override { return !queue_.empty(); }
  void deliverOldest() override;
  void processMessages() override;
  void waitForEvent() override;
  Answer messageBox(Form* owner, const MessageBox& box) override;
  std::optional<SaveChoice> askSavePath(Form* owner, const SaveRequest& request) override;
  void printPicture(Form& form, const PrintRequest& request) override;
  PartnerChoice askPartner(Form* owner, const PartnerDialogLayout& dialogLayout,
                           const PartnerRequest& request) override;
  std::optional<int> askMonthCount(Form* owner, const MonthCountDialogLayout& dialogLayout,
                                   const MonthCountRequest& request) override;
  bool endRequested() const override { return endRequested_; }
  void showHelp(const std::string& firstPage, const HelpWindowLayout& window) override;
  void showDayList(const DayListLayout& layout, const DayListContent& content) override;
  void refreshDayList(const DayListContent& content) override;
  // The day list, once 日ごとの一覧 has opened it (hidden again when the user closes it).
  DayListWindow* dayListWindow() { return dayList_.get(); }
  // The help window, once ヘルプ has opened it (hidden again when the user closes it).
  HelpWindow* helpWindow() { return help_.get(); }

  // Tests answer message boxes from a script instead of the user.
  using Responder = std::function<Answer(Form* owner, const MessageBox& box)>;
  void setResponder(Responder responder) { responder_ = std::move(responder); }
  // And save dialogs: `proposed` is the path the dialog would open on (folder and file name).
  using SaveResponder = std::function<std::optional<SaveChoice>(
      Form* owner, const SaveRequest& request, const std::string& proposed)>;
  void setSaveResponder(SaveResponder responder) { saveResponder_ = std::move(responder); }
  // And the print preview: called with the dialog set up, unshown, instead of its exec(). It may
  // show it, and print from its preview widget (to a PDF file, say).
  using PrintResponder = std::function<void(QPrintPreviewDialog& preview, QPrinter& printer)>;
  // (the day list's print too).
  void setPrintResponder(PrintResponder responder);
  // And the question of how many months: answered without a dialog.
  using MonthCountResponder = std::function<std::optional<int>(
      Form* owner, const MonthCountDialogLayout& dialog, const MonthCountRequest& request)>;
  void setMonthCountResponder(MonthCountResponder responder) {
    monthCountResponder_ = std::move(responder);
  }

  QtForm* qtForm(std::string_view name);

  // FormEvents: what the forms send.
  void queueEvent(QtForm& form, std::string control, std::string event) override;
  void formCloseRequested(QtForm& form) override;

 private:
  struct QueuedEvent {
    QtForm* form;
    std::string handler;  // C_E
  };
  void rethrowPending();

  // No window's shortcut takes a key of the screen reader's keypad.
  KeypadLeftAlone keypad_;
  QtGlyphs glyphs_;
  std::map<std::string, std::unique_ptr<QtForm>, std::less<>> forms_;  // by upper-case name
  std::vector<std::unique_ptr<QtForm>> closing_;  // closed in a Qt callback, deleted later
  std::deque<QueuedEvent> queue_;
  const HandlerTable* handlers_ = nullptr;
  Responder responder_;
  SaveResponder saveResponder_;
  PrintResponder printResponder_;
  MonthCountResponder monthCountResponder_;
  std::string saveFolder_;      // the folder of the last save dialog's answer
  std::exception_ptr pending_;  // an error in a handler run from a window message
  bool endRequested_ = false;
  std::string mainForm_;  // the first form created: closing it ends the program
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<DayListWindow> dayList_;
};

}  // namespace tavimo::platform::qt
