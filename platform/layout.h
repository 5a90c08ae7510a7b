#pragma once
// A form layout as data: what the form runtime needs to build a window and its controls.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/colors.h"

namespace tavimo::platform {

enum class ControlKind { Edit, Label, Radio, Button };
enum class Align { Left, Center, Right };

struct FontSpec {
  std::string_view face;
  double points = 10;  // the layout's size; start-up sets pixel sizes on most controls
  bool bold = false;
  bool italic = false;
};

// A key that presses a button from anywhere in its form.
enum class ButtonKey { None, PageUp, PageDown };

// A key that chooses a menu item from anywhere in its form, and is shown beside it.
enum class MenuKey { None, Print };

// An item of the drawing surface's menu: choosing it queues the event `event` of the control
// `control`, as a click queues a button's.
struct MenuItem {
  std::string_view caption;
  std::string_view control;
  std::string_view event;
  MenuKey key = MenuKey::None;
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
};

struct FormLayout {
  std::string_view name;
  std::string_view caption;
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
  // The drawing surface's menu items after the runtime's own copy item, in order.
  std::vector<MenuItem> surfaceMenu{};
};

}  // namespace tavimo::platform
