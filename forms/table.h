#pragma once
// A compact row of a layout table, one control a line, as the forms are written down.

#include <span>

#include "forms/forms.h"
#include "platform/colors.h"

namespace tavimo::forms::table {

enum Flag : unsigned {
  None = 0,
  Tab = 1 << 0,         // a Tab stop
  GroupStart = 1 << 1,  // radio buttons: starts a group
  GroupEnd = 1 << 2,    // the first control after a group
  On = 1 << 3,          // radio buttons: on when created
  Ime = 1 << 4,         // Japanese input
  NoScroll = 1 << 5,    // the text may not scroll sideways
  Bold = 1 << 6,
  Italic = 1 << 7,
  Center = 1 << 8,
  Right = 1 << 9,
  NoQuote = 1 << 10,      // a typed or pasted double quote becomes core::kQuoteStandIn
  PageUpKey = 1 << 11,    // buttons: PageUp presses it
  PageDownKey = 1 << 12,  // buttons: PageDown presses it
};
constexpr unsigned operator|(Flag a, Flag b) {
  return unsigned(a) | unsigned(b);
}

// The colours the layouts use, by their graphics colour numbers.
inline constexpr platform::Rgb kBlack = platform::graphicsColor(0);
inline constexpr platform::Rgb kNavy = platform::graphicsColor(2);
inline constexpr platform::Rgb kBlue = platform::graphicsColor(3);
inline constexpr platform::Rgb kMagenta = platform::graphicsColor(7);
inline constexpr platform::Rgb kCyan = platform::graphicsColor(11);
inline constexpr platform::Rgb kYellow = platform::graphicsColor(13);
inline constexpr platform::Rgb kSilver = platform::graphicsColor(14);
inline constexpr platform::Rgb kWhite = platform::graphicsColor(15);

struct Row {
  ControlKind kind;
  std::string_view name, caption;
  int x, y, width, height;
  platform::Rgb text, back;
  double points;
  unsigned flags = None;
  int inputLimit = 32767;
};

// The controls of the rows, in their order, all in the given face.
std::vector<ControlLayout> controls(std::span<const Row> rows, std::string_view face);

// What a screen reader says for a form, beside its layout table: each control's name (the words a
// sighted user reads beside it), each label's control, each radio button group's name by the
// group's first button.
struct SpokenName {
  std::string_view control, name;
};
struct LabelOf {
  std::string_view label, control;
};
struct GroupName {
  std::string_view firstButton, name;
};
// What is said when a key switches a radio button on: its words (empty: its name), then the text
// of a box when it holds one.
struct ChosenWords {
  std::string_view button, words, withBox = "";
};
struct Spoken {
  std::span<const SpokenName> names;
  std::span<const LabelOf> labels;
  std::span<const GroupName> groups;
  std::span<const ChosenWords> chosen = {};
};

// The controls with their spoken names, labels, group names and chosen words set. A name that is
// not a control of the right kind (a label for labels, a group's first radio button for groups, a
// radio button and an edit box for chosen words) throws std::logic_error.
std::vector<ControlLayout> withSpoken(std::vector<ControlLayout> controls, const Spoken& spoken);

// The controls with the font sizes of their form's opening (the last, where a control has more
// than one), so that each is made in the size it shows. A name that is no control throws
// std::logic_error.
std::vector<ControlLayout> withOpeningFonts(std::vector<ControlLayout> controls,
                                            std::span<const OpeningSetting> opening);

}  // namespace tavimo::forms::table
