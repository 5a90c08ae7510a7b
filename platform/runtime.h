#pragma once
// The form runtime and the operating system, as the program sees them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/day_list.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/layout.h"
#include "platform/surface.h"

namespace tavimo::platform {

// The handler of event E of control C is named C_E (BUTTON1_ON, RADIO6_ON, FORM2_QUERYCLOSE).
// It receives the form that raised the event.
using Handler = std::function<void(Form&)>;

class HandlerTable {
 public:
  void add(std::string_view name, Handler handler);
  // Case is ignored; an event without a handler finds nothing and is ignored.
  const Handler* find(std::string_view name) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

enum class Buttons { Ok, OkCancel };
enum class Icon { Information, Stop };
enum class Answer { Ok, Cancel };

struct MessageBox {
  std::string caption;
  std::string text;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::Information;
};

// A file to save, asked of the user. Each filter is a description with its patterns, as
// "PNG 画像 (*.png)"; the first pattern's extension is added to a name typed without one.
struct SaveRequest {
  std::string caption;               // the dialog's title
  std::vector<std::string> filters;  // at least one
  int filter = 0;                    // the filter chosen when the dialog opens
  std::string fileName;              // proposed, in the last folder a save dialog used
};

struct SaveChoice {
  std::string path;  // absolute
  int filter = 0;    // the filter the user left chosen
};

// A further page of a print: drawn on a surface of the form's size, colours and font (cleared
// first, as a chart clears it), and printed as the form's picture is, under its own header.
struct PrintPage {
  std::string header;
  std::function<void(Surface&)> draw;
};

// A form's drawing surface on paper, below one line of text.
struct PrintRequest {
  std::string header;    // the line above the picture
  std::string document;  // the print job's name (and the file's, printed to a file)
  int top = 0;           // the surface's first row on paper: what is above it is left out
  std::vector<PrintPage> morePages = {};  // after the form's own picture, in order; each from `top`
};

// The question of how many months: the title of what it is asked for, and the month it counts
// from.
struct MonthCountRequest {
  std::string caption;  // カレンダーに書き出す, 印刷
  std::string intro;    // "2024年3月から"
};

// The two-people dialog: the kept people to choose one from, what the chosen one gives (shown in
// the dialog on 表示) and whether the chosen one's curves go over the chart.
struct PartnerRow {
  std::string name;   // as kept; may be empty
  std::string date;   // as kept, "1992年1月1日" when it is a date
  std::string fault;  // why the row cannot be chosen (greyed); empty when it can
};
struct PartnerRequest {
  std::string intro;  // the lines above the list (whose chart it is), shown as broken here
  std::vector<PartnerRow> rows;  // none: `emptyText` in place of the list
  std::string emptyText;
  int chosen = -1;       // the row (of `rows`) chosen when it opens
  bool overlay = false;  // the check box, when it opens
  // The text 表示 shows for a row that can be chosen.
  std::function<std::string(int row)> describe;
};
struct PartnerChoice {
  int row = -1;  // the row last shown with 表示; -1 when none was or クリア came after it
  bool overlay = false;
};

class FormRuntime {
 public:
  virtual ~FormRuntime() = default;

  // Creates a form from its layout, hidden. Creating a form that is open is a RuntimeError.
  virtual Form& createForm(const FormLayout& layout) = 0;
  virtual Form* findForm(std::string_view name) = 0;
  // Destroys the form; events of it that are still queued are dropped.
  virtual void closeForm(Form& form) = 0;

  virtual void setHandlers(const HandlerTable* handlers) = 0;

  // The event queue: a user's click on a button or radio button becomes a queued event. It holds
  // 64 events; further ones are dropped until there is room again.
  virtual bool hasEvent() const = 0;
  // Calls the oldest event's handler, if the table has one, and returns when it has finished.
  virtual void deliverOldest() = 0;

  // Keeps the windows responsive: repaints, typing, clicks (which queue events).
  virtual void processMessages() = 0;
  // Processes window messages until an event is queued (or the program is asked to end).
  virtual void waitForEvent() = 0;

  // Modal to its owner (to every form when it has none): the other forms take clicks, which
  // are queued. Esc and the close button answer Cancel (Ok for a box with only OK).
  virtual Answer messageBox(Form* owner, const MessageBox& box) = 0;

  // Modal: asks where to save a file. Nothing when the user cancels. The folder of the answer
  // is remembered for the next call (for the rest of the session); the caller remembers the
  // filter. Nothing is written here.
  virtual std::optional<SaveChoice> askSavePath(Form* owner, const SaveRequest& request) = 0;

  // Modal: the print preview of the form's picture with the header above it, on A4 landscape
  // unless the user chooses otherwise, the picture as large as the page's printable area takes
  // it, then the request's further pages. Nothing is printed when the user closes the preview
  // without printing.
  virtual void printPicture(Form& form, const PrintRequest& request) = 0;

  // Modal: how many months, one of the dialog's choices (the first chosen when it opens). The
  // months of the choice; nothing when the user cancels (キャンセル, Esc, the close button).
  virtual std::optional<int> askMonthCount(Form* owner, const MonthCountDialogLayout& dialog,
                                           const MonthCountRequest& request) = 0;

  // Modal: the two-people dialog, until the user closes it (閉じる, Esc, the close button). It
  // queues no events; what the user left chosen is returned.
  virtual PartnerChoice askPartner(Form* owner, const PartnerDialogLayout& dialog,
                                   const PartnerRequest& request) = 0;

  // The day list, not modal: opened showing `content`, or, when it is open, made to show it and
  // raised. Its 保存 queues the layout's save event on the first form created; it queues nothing
  // else.
  virtual void showDayList(const DayListLayout& layout, const DayListContent& content) = 0;
  // Makes the day list show `content` when it is open; nothing when it is not.
  virtual void refreshDayList(const DayListContent& content) = 0;

  // True once the user has closed the main window; the main loop then ends the program.
  virtual bool endRequested() const = 0;

  // The program's own help window, not modal, on the pages of a folder: opened on the given
  // first page; while it is open, raised as it is, on the page it shows. It queues no events.
  // A first page that is not there is a RuntimeError, and then no window opens.
  virtual void showHelp(const std::string& firstPage, const HelpWindowLayout& window) = 0;
};

class System {
 public:
  virtual ~System() = default;

  // The local date as ten characters: 2024/07/05.
  virtual std::string localDateText() = 0;
  virtual std::string executablePath() = 0;
  // Opens a document of the given MIME type in the viewer the system has registered for that
  // type, without waiting, and returns true. Returns false, having started nothing, when no
  // viewer is registered or the registered one cannot be started. A missing file is a
  // RuntimeError.
  virtual bool openDocument(const std::string& path, const std::string& type) = 0;
  // Ends the program at once: unwinds to the program's entry, which exits with the ending's status.
  [[noreturn]] void endProgram(Ending ending) { throw ProgramEnded{ending}; }
};

}  // namespace tavimo::platform
