// The birthday data form: five rows of name, year, month and day with their row marks, the page
// choice A/B, and the two buttons. Controls in creation order (also the Tab order).

#include "forms/forms.h"
#include "forms/shared_words.h"
#include "forms/table.h"

namespace tavimo::forms {

namespace {

using enum ControlKind;
using namespace table;

// The data file has no way to store a double quote: in these boxes a typed or pasted one becomes
// the stand-in the file stores in its place.
constexpr unsigned kName = Tab | Ime | NoQuote, kNumber = Tab | NoQuote;

// clang-format off
constexpr Row kControls[] = {
//  kind    name                      caption         x    y    w   h  text      back     pt  flags        limit
  {Label,  data::kTitle,             "誕生日データ",  8,   8, 216, 24, kBlue,    kYellow, 16, Center | Bold | Italic},
  {Radio,  data::row(0).mark,        "RADIO11",      16,  88,  16, 24, kBlack,   kSilver, 10, GroupStart | On},
  {Edit,   data::row(0).name,        "",             40,  80, 144, 32, kBlue,    kWhite,  10, kName,       14},
  {Edit,   data::row(0).year,        "",            200,  80, 112, 32, kBlue,    kWhite,  10, kNumber,      4},
  {Edit,   data::row(0).month,       "",            328,  80,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Edit,   data::row(0).day,         "",            392,  80,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Radio,  data::row(1).mark,        "RADIO12",      16, 128,  16, 24, kBlack,   kSilver, 10},
  {Edit,   data::row(1).name,        "",             40, 120, 144, 32, kBlue,    kWhite,  10, kName,       14},
  {Edit,   data::row(1).year,        "",            200, 120, 112, 32, kBlue,    kWhite,  10, kNumber,      4},
  {Edit,   data::row(1).month,       "",            328, 120,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Label,  data::kNameHeading,       "　氏　名",     40,  56, 120, 24, kBlue,    kSilver, 10, Bold},
  {Label,  data::kMonthHeading,      "【月】",      320,  56,  64, 24, kBlue,    kSilver, 10, Center},
  {Label,  data::kDayHeading,        "【日】",      384,  56,  64, 24, kBlue,    kSilver, 10, Center},
  {Edit,   data::row(1).day,         "",            392, 120,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Radio,  data::row(2).mark,        "RADIO13",      16, 168,  16, 24, kBlack,   kSilver, 10},
  {Edit,   data::row(2).name,        "",             40, 160, 144, 32, kBlue,    kWhite,  10, kName,       14},
  {Edit,   data::row(2).year,        "",            200, 160, 112, 32, kBlue,    kWhite,  10, kNumber,      4},
  {Edit,   data::row(2).month,       "",            328, 160,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Edit,   data::row(2).day,         "",            392, 160,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Radio,  data::row(3).mark,        "RADIO14",      16, 208,  16, 24, kBlack,   kSilver, 10},
  {Edit,   data::row(3).name,        "",             40, 200, 144, 32, kBlue,    kWhite,  10, kName,       14},
  {Edit,   data::row(3).year,        "",            200, 200, 112, 32, kBlue,    kWhite,  10, kNumber,      4},
  {Edit,   data::row(3).month,       "",            328, 200,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Edit,   data::row(3).day,         "",            392, 200,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Radio,  data::row(4).mark,        "RADIO15",      16, 248,  16, 24, kBlack,   kSilver, 10},
  {Edit,   data::row(4).name,        "",             40, 240, 144, 32, kBlue,    kWhite,  10, kName,       14},
  {Edit,   data::row(4).year,        "",            200, 240, 112, 32, kBlue,    kWhite,  10, kNumber,      4},
  {Edit,   data::row(4).month,       "",            328, 240,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Edit,   data::row(4).day,         "",            392, 240,  48, 32, kBlue,    kWhite,  10, kNumber,      2},
  {Button, data::kClearButton,       "クリア",       40, 280, 144, 32, kBlack,   kSilver, 10},
  {Button, data::kSelectSaveButton,  "選択・保存",  240, 280, 200, 32, kBlack,   kSilver, 10, Tab},
  {Label,  data::kYearHeading,       "西暦【年】",  208,  56,  88, 24, kBlue,    kSilver, 10},
  {Radio,  data::kPageA,             "RADIO16",     360,  24,  16, 16, kBlack,   kSilver, 10, GroupStart | On},
  {Radio,  data::kPageB,             "RADIO17",     408,  24,  16, 16, kBlack,   kSilver, 10},
  {Label,  data::kPageALabel,        "A",           352,   8,  32, 16, kMagenta, kSilver, 14, Center},
  {Label,  data::kPageBLabel,        "B",           400,   8,  32, 16, kMagenta, kSilver, 14, Center},
};
// clang-format on

// What a screen reader says: each box by its row and the heading above it, each row mark by its
// row, the page buttons by their pages (their captions are hidden under the A and B above them).
// No label is tied to a control: Orca would speak a tied label's words (A, 【月】) in place of the
// control's own name.
constexpr SpokenName kSpokenNames[] = {
    {data::row(0).mark, "1行目"},       {data::row(0).name, "1行目の氏名"},
    {data::row(0).year, "1行目の年"},   {data::row(0).month, "1行目の月"},
    {data::row(0).day, "1行目の日"},    {data::row(1).mark, "2行目"},
    {data::row(1).name, "2行目の氏名"}, {data::row(1).year, "2行目の年"},
    {data::row(1).month, "2行目の月"},  {data::row(1).day, "2行目の日"},
    {data::row(2).mark, "3行目"},       {data::row(2).name, "3行目の氏名"},
    {data::row(2).year, "3行目の年"},   {data::row(2).month, "3行目の月"},
    {data::row(2).day, "3行目の日"},    {data::row(3).mark, "4行目"},
    {data::row(3).name, "4行目の氏名"}, {data::row(3).year, "4行目の年"},
    {data::row(3).month, "4行目の月"},  {data::row(3).day, "4行目の日"},
    {data::row(4).mark, "5行目"},       {data::row(4).name, "5行目の氏名"},
    {data::row(4).year, "5行目の年"},   {data::row(4).month, "5行目の月"},
    {data::row(4).day, "5行目の日"},    {data::kPageA, "ページA"},
    {data::kPageB, "ページB"},
};
// The row marks and the page buttons are groups as the main form's era buttons are.
constexpr GroupName kGroupNames[] = {
    {data::row(0).mark, "行"},
    {data::kPageA, "ページ"},
};
// Up and Down leave the focus in its box: the row they marked is said with the name in it.
constexpr ChosenWords kChosen[] = {
    {data::row(0).mark, "", data::row(0).name}, {data::row(1).mark, "", data::row(1).name},
    {data::row(2).mark, "", data::row(2).name}, {data::row(3).mark, "", data::row(3).name},
    {data::row(4).mark, "", data::row(4).name},
};

// The font sizes set at opening, in this order: the labels and page buttons, the twenty boxes
// column by column (the names, the years, the months, the days), the two buttons.
constexpr OpeningSetting kOpening[] = {
    {data::kPageA, 0, 14},
    {data::kPageB, 0, 14},
    {data::kTitle, 0, 22},
    {data::kNameHeading, 0, 16},
    {data::kMonthHeading, 0, 16},
    {data::kDayHeading, 0, 16},
    {data::kYearHeading, 0, 16},
    {data::row(0).name, 0, 18},
    {data::row(1).name, 0, 18},
    {data::row(2).name, 0, 18},
    {data::row(3).name, 0, 18},
    {data::row(4).name, 0, 18},
    {data::row(0).year, 0, 18},
    {data::row(1).year, 0, 18},
    {data::row(2).year, 0, 18},
    {data::row(3).year, 0, 18},
    {data::row(4).year, 0, 18},
    {data::row(0).month, 0, 18},
    {data::row(1).month, 0, 18},
    {data::row(2).month, 0, 18},
    {data::row(3).month, 0, 18},
    {data::row(4).month, 0, 18},
    {data::row(0).day, 0, 18},
    {data::row(1).day, 0, 18},
    {data::row(2).day, 0, 18},
    {data::row(3).day, 0, 18},
    {data::row(4).day, 0, 18},
    {data::kClearButton, 0, 18},
    {data::kSelectSaveButton, 0, 18},
};

using enum KeyAction;
using platform::kAlt, platform::kShift;

// The keys of the controls that the Tab order leaves out. Up and Down move the row mark as a click
// on the row above or below does, and stop at the top and bottom rows; A and B are the pages'
// labels. Esc closes the form as its close box does, without saving.
const KeyBinding kKeys[] = {
    {{platform::kUp}, PreviousInGroup, data::row(0).mark},
    {{platform::kDown}, NextInGroup, data::row(0).mark},
    {{'A', kAlt}, Click, data::kPageA},
    {{'B', kAlt}, Click, data::kPageB},
    {{'C', kAlt}, Click, data::kClearButton},
    {{'S', kAlt}, Click, data::kSelectSaveButton},
    {{platform::kEscape}, Close},
    {{platform::kF1 + 9, kShift}, SurfaceMenu},  // Shift+F10
    {{platform::kMenu}, SurfaceMenu},
};

}  // namespace

const FormLayout& birthdayForm() {
  static const FormLayout layout{
      .name = kBirthdayFormName,
      .caption = "Birthday Data",
      // The caption is English; a screen reader says the window's Japanese title.
      .accessibleName = "誕生日データ",
      .width = 468,
      .height = 369,
      .clientWidth = 460,
      .clientHeight = 335,
      .x = 242,
      .y = 184,
      .backColor = 14,
      .foreColor = 0,
      .textColor = 0,
      .fontFace = "FixedSys",
      .fontPixels = 18,
      .controls = withOpeningFonts(withSpoken(controls(kControls, "ＭＳ ゴシック"),
                                              {kSpokenNames, {}, kGroupNames, kChosen}),
                                   kOpening),
      .copyItem = kCopyItem,
      // The keyboard opens the copy menu below the title.
      .menuX = 8,
      .menuY = 32,
      .keys = {std::begin(kKeys), std::end(kKeys)},
      .leftOutNote = kLeftOutNote,
      // Under the two buttons, across the form, for one line: under a box it would cover the next
      // row's box.
      .leftOutNotePlace = {.x = 8, .y = 314, .width = 444},
  };
  return layout;
}

std::span<const OpeningSetting> birthdayFormOpening() {
  return kOpening;
}

}  // namespace tavimo::forms
