#pragma once
// A form layout as data: what the form runtime needs to build a window and its controls.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/colors.h"

namespace tavimo::platform {

enum class ControlKind { Edit, Label, Radio, Button };
enum class Align { Left, Center, Right };

struct FontSpec {
  std::string_view face;
  double points = 10;  // the layout's size
  bool bold = false;
  bool italic = false;
  // The size in pixels that the form's opening sets (0: none, the points stay). The control is
  // made in it, as it first shows.
  int openingPixels = 0;
};

// A key that presses a button from anywhere in its form.
enum class ButtonKey { None, PageUp, PageDown };

// A key with its modifiers. A letter or digit key is its upper-case character ('Q', '1'); the
// other keys have codes of their own from 0x100 up.
enum KeyCode : int {
  kF1 = 0x100,  // kF1 + n - 1 is Fn, up to F12
  kEscape = 0x120,
  kMenu,  // the context menu key
  kUp,
  kDown,
  kHome,
  kPageUp,
  kPageDown,
  kReturn,
  kTab,
  kSpace,
  kLeft,
  kRight,
};
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

struct Key {
  int code = 0;  // 0: no key
  unsigned modifiers = kNoModifier;
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// What a key of a form's key table does, wherever the focus is in that form.
enum class KeyAction {
  Click,            // the control, a push button or a radio button, as a click on it does
  PreviousInGroup,  // a click on the radio button before the one that is on in `control`'s group
  NextInGroup,      // ... after it; none at either end; with none on, the last or the first
  Close,            // the form's close box
  Focus,            // the control, an edit box, takes the focus as Tab gives it (its text chosen)
  SurfaceMenu,      // the drawing surface's menu, opened at the layout's menu point
};

struct KeyBinding {
  Key key;
  KeyAction action;
  std::string_view control = "";  // Click, Focus and the group moves
};

// An item of the drawing surface's menu: choosing it queues the event `event` of the control
// `control`, as a click queues a button's. Its key chooses it from anywhere in its form, and is
// shown beside it.
struct MenuItem {
  std::string_view caption;
  std::string_view control;
  std::string_view event;
  Key key = {};
};

// The drawing surface's own first menu item, which puts the surface's picture on the clipboard. Its
// key copies from anywhere in its form, and is shown beside it.
struct CopyItem {
  std::string_view caption;
  Key key = {};
};

// Where the pictures of a form's surface (copied, saved) write their caption: its text's top-left
// corner, its characters' height and its graphics colour. A height of 0: no caption.
struct PictureCaption {
  int x = 0, y = 0;
  int size = 0;
  int color = 0;
};

// The note under an edit box that names the characters it left out: `lead`, then the first eight
// of them joined by `separator`, then `more` when there were more.
struct LeftOutNoteWords {
  std::string_view lead, separator, more;
};

// Where a form shows that note: the top-left corner and the width of a band of the form that no
// control covers, as deep as the note may grow. The note starts at the corner and wraps to the
// width. A width of 0: just under the box.
struct NotePlace {
  int x = 0, y = 0, width = 0;
};

// The program's own help window: its title, what a screen reader calls its page and its list of
// topics, its buttons and its keys.
struct HelpWindowLayout {
  std::string_view title;
  std::string_view pageName, topicsName;
  std::string_view contentsButton, backButton, forwardButton;  // the first page, back, forward
  Key closeKey, backKey, forwardKey;
};

// The partner dialog: its title, its list's name and column heads, what a screen reader says for
// an empty note, its check box and buttons, what a screen reader calls the result while it is
// empty, and what it says when 表示 finds no row that can be chosen.
struct PartnerDialogLayout {
  std::string_view caption;
  std::string_view listName;
  std::string_view nameColumn, dateColumn, noteColumn;
  std::string_view noNote;
  std::string_view resultName;
  std::string_view overlayBox;
  std::string_view showButton, clearButton, closeButton;
  std::string_view choosePrompt;
};

// The question of how many months an export or a print covers, from the shown month on: its
// line, its choices in order (the first chosen when it opens) and its two buttons.
struct MonthCountChoice {
  int months;
  std::string_view label;
};
struct MonthCountDialogLayout {
  std::string_view prompt;
  std::vector<MonthCountChoice> choices;
  std::string_view okButton, cancelButton;
};

// The day list: its title, the table's name and column heads, its buttons, and the event of the
// main form its 保存 queues (the program saves the table).
inline constexpr std::size_t kDayListColumns = 7;
struct DayListLayout {
  std::string_view caption;
  std::string_view tableName;  // what a screen reader calls the table
  std::array<std::string_view, kDayListColumns> columns;
  std::string_view printButton, saveButton, copyButton, closeButton;
  std::string_view saveControl, saveEvent;
};

struct ControlLayout {
  ControlKind kind;
  std::string_view name;
  std::string_view caption;
  int x, y, width, height;
  platform::Rgb text;
  platform::Rgb back;
  FontSpec font;
  Align align = Align::Left;
  bool tabStop = false;
  bool groupStart = false;  // radio buttons: a group runs to the next group start
  bool groupEnd = false;    // the first control after a group that is not a radio button
  bool on = false;          // radio buttons
  int inputLimit = 32767;   // edit boxes, in code page 932 bytes
  bool inputMethodOpen = false;
  bool scrollsHorizontally = true;
  // Edit boxes: what a typed or pasted double quote becomes; empty keeps it.
  std::string_view quoteStandIn = "";
  // Edit boxes: the selection stays shown when the box loses the focus.
  bool keepsSelection = true;
  ButtonKey key = ButtonKey::None;  // buttons
  // What a screen reader calls the control; empty: its caption.
  std::string_view accessibleName = "";
  // Labels: the control whose words they are, which a screen reader then finds them beside;
  // empty: none.
  std::string_view labelFor = "";
  // Radio buttons that start a group: what a screen reader calls the group; empty: the group
  // has no name of its own.
  std::string_view groupName = "";
  // Radio buttons: what a screen reader is told when a key of the form switches the button on
  // (the focus stays where it was, so it would hear nothing): these words (empty: the button's
  // name), then the text of the edit box `chosenWithBox` when it holds one.
  std::string_view chosenWords = "";
  std::string_view chosenWithBox = "";
};

struct FormLayout {
  std::string_view name;
  std::string_view caption;
  // What a screen reader calls the window; empty: its caption.
  std::string_view accessibleName = "";
  // Outer window size; the program's forms open with a client area of clientWidth x clientHeight.
  int width, height;
  int clientWidth, clientHeight;
  std::optional<int> x{}, y{};  // none: centred on the desktop
  int backColor;                // graphics colour numbers
  int foreColor;
  int textColor;  // text colour number
  std::string_view fontFace;
  int fontPixels;
  bool sizable = true;
  std::vector<ControlLayout> controls{};
  // The drawing surface's menu: the copy item, then the items, in order.
  CopyItem copyItem{};
  std::vector<MenuItem> surfaceMenu{};
  // Where the keyboard opens that menu, in the surface's pixels: its top-left corner.
  int menuX = 0, menuY = 0;
  // The form's keys besides the buttons', the copy item's and the menu items' own and the
  // runtime's (Tab, Return).
  std::vector<KeyBinding> keys{};
  // The words of the note under its edit boxes, and where it goes.
  LeftOutNoteWords leftOutNote{};
  NotePlace leftOutNotePlace{};
  // Where its surface's pictures say whose they are.
  PictureCaption pictureCaption{};
};

}  // namespace tavimo::platform
