// The main form: the inputs and buttons above the chart. Controls in creation order, which is
// also the Tab order and the order that forms the radio button groups.

#include "forms/forms.h"
#include "forms/shared_words.h"
#include "forms/table.h"

namespace tavimo::forms {

namespace {

using enum ControlKind;
using namespace table;

// clang-format off
constexpr Row kControls[] = {
//  kind    name                         caption          x    y    w   h  text   back     pt  flags
  {Edit,   box::kBirthYear,             "",            400,  56,  56, 24, kNavy, kWhite,  10, Tab},
  {Edit,   box::kBirthMonth,            "",            488,  56,  40, 24, kNavy, kWhite,  10, Tab},
  {Edit,   box::kBirthDay,              "",            560,  56,  40, 24, kNavy, kWhite,  10, Tab},
  {Label,  main::kBirthdayLabel,        "誕生日",      336,  64,  56, 16, kNavy, kSilver,  9, Right},
  {Label,  main::kBirthYearUnit,        "年",          464,  64,  16, 16, kNavy, kSilver, 10},
  {Label,  main::kBirthMonthUnit,       "月",          536,  64,  16, 16, kNavy, kSilver, 10},
  {Label,  main::kBirthDayUnit,         "日",          608,  64,  16, 16, kNavy, kSilver, 10},
  {Radio,  eraButton(1),                "西暦",        352,  40,  48, 16, kNavy, kSilver,  9, GroupStart | On},
  {Radio,  eraButton(2),                "平成",        408,  40,  56, 16, kNavy, kSilver,  9},
  {Radio,  eraButton(3),                "昭和",        464,  40,  48, 16, kNavy, kSilver,  9},
  {Radio,  eraButton(4),                "大正",        520,  40,  48, 16, kNavy, kSilver,  9},
  {Radio,  eraButton(5),                "明治",        576,  40,  56, 16, kNavy, kSilver,  9},
  {Radio,  eraButton(6),                "西暦",        352,  88,  56, 16, kBlue, kSilver,  9, GroupStart | On},
  {Radio,  eraButton(7),                "平成",        408,  88,  56, 16, kBlue, kSilver,  9},
  {Radio,  eraButton(8),                "昭和",        464,  88,  48, 16, kBlue, kSilver,  9},
  {Radio,  eraButton(9),                "大正",        520,  88,  48, 16, kBlue, kSilver,  9},
  {Radio,  eraButton(10),               "明治",        576,  88,  48, 16, kBlue, kSilver,  9},
  {Label,  main::kDisplayLabel,         "表示",        336, 112,  56, 16, kBlue, kSilver,  9, Right | GroupEnd},
  {Edit,   box::kDisplayYear,           "",            400, 104,  56, 24, kBlue, kWhite,  10, Tab},
  {Edit,   box::kDisplayMonth,          "",            488, 104,  40, 24, kBlue, kWhite,  10, Tab},
  {Label,  main::kDisplayYearUnit,      "年",          464, 112,  16, 16, kBlue, kSilver, 10},
  {Label,  main::kDisplayMonthUnit,     "月",          536, 112,  24, 16, kBlue, kSilver, 10},
  {Label,  main::kTitle,                "Tavimo",        8,   8, 312, 24, kBlue, kCyan,   16, Center | Bold},
  {Button, main::kShowButton,           "表示",        128,  40,  64, 32, kBlack, kSilver, 10, Tab},
  {Button, main::kPreviousMonthButton,  "<<前月",        8,  72,  64, 32, kBlack, kSilver, 10, PageUpKey},
  {Button, main::kNextMonthButton,      "翌月>>",      128,  72,  64, 32, kBlack, kSilver, 10, PageDownKey},
  {Button, main::kExitButton,           "終了",        192,  72, 128, 32, kBlack, kSilver, 10},
  {Button, main::kClearButton,          "クリア",      192,  40,  64, 32, kBlack, kSilver,  8},
  {Button, main::kBirthdayDataButton,   "誕生日データ",  8,  40, 120, 32, kBlack, kSilver, 10},
  {Edit,   box::kName,                  "",            400,   8, 152, 24, kBlue, kWhite,  10, Ime | NoScroll, 20},
  {Button, main::kHelpButton,           "ヘルプ",      256,  40,  64, 32, kBlack, kSilver,  9},
  {Label,  main::kNameLabel,            "氏名",        352,  16,  40, 16, kBlue, kSilver,  9, Right},
  {Button, main::kThisMonthButton,      "今月",         72,  72,  56, 32, kBlack, kSilver,  9},
};
// clang-format on

// What a screen reader says: the boxes by the words beside them (the radio buttons and buttons
// by their captions), the era groups by what they choose.
constexpr SpokenName kSpokenNames[] = {
    {box::kName, "氏名"},
    {box::kBirthYear, "生年の年"},
    {box::kBirthMonth, "生年の月"},
    {box::kBirthDay, "生年の日"},
    {box::kDisplayYear, "表示する年"},
    {box::kDisplayMonth, "表示する月"},
};
// Only a label that says all of its box's name is tied to it: Orca speaks a tied label's words in
// place of the box's own name, and 誕生日 or 年 alone would not tell the date boxes apart.
constexpr LabelOf kLabels[] = {
    {main::kNameLabel, box::kName},
};
constexpr GroupName kGroupNames[] = {
    {eraButton(1), "生年の暦"},
    {eraButton(6), "表示年の暦"},
};
// An era key leaves the focus in its box: the era it chose is said with its group's name.
constexpr ChosenWords kChosen[] = {
    {eraButton(1), "生年の暦 西暦"},   {eraButton(2), "生年の暦 平成"},
    {eraButton(3), "生年の暦 昭和"},   {eraButton(4), "生年の暦 大正"},
    {eraButton(5), "生年の暦 明治"},   {eraButton(6), "表示年の暦 西暦"},
    {eraButton(7), "表示年の暦 平成"}, {eraButton(8), "表示年の暦 昭和"},
    {eraButton(9), "表示年の暦 大正"}, {eraButton(10), "表示年の暦 明治"},
};

// All 33 controls, in the order start-up sets them: the boxes with their limits, the others
// only with their fonts.
constexpr OpeningSetting kOpening[] = {
    {box::kBirthYear, core::yearDigits(core::kWesternBirth), 18},
    {box::kBirthMonth, 2, 18},
    {box::kBirthDay, 2, 18},
    {box::kDisplayYear, core::yearDigits(core::kWesternDisplay), 18},
    {box::kDisplayMonth, 2, 18},
    {box::kName, 14, 18},
    {eraButton(1), 0, 14},
    {eraButton(2), 0, 14},
    {eraButton(3), 0, 14},
    {eraButton(4), 0, 14},
    {eraButton(5), 0, 14},
    {eraButton(6), 0, 14},
    {eraButton(7), 0, 14},
    {eraButton(8), 0, 14},
    {eraButton(9), 0, 14},
    {eraButton(10), 0, 14},
    {main::kShowButton, 0, 14},
    {main::kPreviousMonthButton, 0, 14},
    {main::kNextMonthButton, 0, 14},
    {main::kExitButton, 0, 14},
    {main::kClearButton, 0, 14},
    {main::kBirthdayDataButton, 0, 14},
    {main::kHelpButton, 0, 14},
    {main::kThisMonthButton, 0, 14},
    {main::kDisplayLabel, 0, 14},
    {main::kBirthdayLabel, 0, 14},
    {main::kBirthYearUnit, 0, 14},
    {main::kBirthMonthUnit, 0, 14},
    {main::kBirthDayUnit, 0, 14},
    {main::kDisplayYearUnit, 0, 14},
    {main::kDisplayMonthUnit, 0, 14},
    {main::kTitle, 0, 22},
    {main::kNameLabel, 0, 14},
};
static_assert(std::size(kOpening) == std::size(kControls));

using enum KeyAction;
using platform::kAlt, platform::kCtrl, platform::kShift;

// The keys of the controls that the Tab order leaves out, each pressing its button or radio button
// as a click does, or (Alt+N) putting the focus in the name box; PageUp and PageDown are the month
// buttons' own (their rows). No key is drawn on a caption, none is one the input method takes
// while it composes, and none is the screen reader's (the keypad's are left to it). The era keys'
// digit is the place of the era in its row: 1 西暦 to 5 明治, Alt for the birth year, Ctrl for the
// display year.
const KeyBinding kKeys[] = {
    {{platform::kF1}, Click, main::kHelpButton},
    {{'Q', kCtrl}, Click, main::kExitButton},
    {{'V', kAlt}, Click, main::kShowButton},
    {{'D', kAlt}, Click, main::kBirthdayDataButton},
    {{'C', kAlt}, Click, main::kClearButton},
    {{'T', kAlt}, Click, main::kThisMonthButton},
    {{'N', kAlt}, Focus, box::kName},
    {{'1', kAlt}, Click, eraButton(1)},
    {{'2', kAlt}, Click, eraButton(2)},
    {{'3', kAlt}, Click, eraButton(3)},
    {{'4', kAlt}, Click, eraButton(4)},
    {{'5', kAlt}, Click, eraButton(5)},
    {{'1', kCtrl}, Click, eraButton(6)},
    {{'2', kCtrl}, Click, eraButton(7)},
    {{'3', kCtrl}, Click, eraButton(8)},
    {{'4', kCtrl}, Click, eraButton(9)},
    {{'5', kCtrl}, Click, eraButton(10)},
    {{platform::kF1 + 9, kShift}, SurfaceMenu},  // Shift+F10
    {{platform::kMenu}, SurfaceMenu},
};

}  // namespace

const FormLayout& mainForm() {
  static const FormLayout layout{
      .name = kMainFormName,
      .caption = "Tavimo3.2",
      .width = 648,
      .height = 511,
      // The whole drawing surface, x 0 to 639 and y 0 to 520, shows under the controls.
      .clientWidth = 640,
      .clientHeight = 521,
      .backColor = 14,
      .foreColor = 0,
      .textColor = 0,
      .fontFace = "ＭＳ ゴシック",
      .fontPixels = 16,
      .controls = withOpeningFonts(withSpoken(controls(kControls, "ＭＳ ゴシック"),
                                              {kSpokenNames, kLabels, kGroupNames, kChosen}),
                                   kOpening),
      .copyItem = kCopyItem,
      .surfaceMenu =
          {{"印刷(&P)...", main::kPicture, main::kPrintItem, {'P', kCtrl}},
           {"画像として保存(&S)...", main::kPicture, main::kSaveItem, {'S', kCtrl}},
           {"カレンダーに書き出す(&I)...", main::kPicture, main::kCalendarItem, {'I', kCtrl}},
           {"相性を見る(&A)...", main::kPicture, main::kPartnerItem, {'M', kCtrl}},
           {"日ごとの一覧(&L)...", main::kPicture, main::kDayListItem, {'L', kCtrl}}},
      // The keyboard opens the menu at the chart area's top-left corner.
      .menuX = 0,
      .menuY = 139,
      .keys = {std::begin(kKeys), std::end(kKeys)},
      .leftOutNote = kLeftOutNote,
      // Under the month buttons and left of the display boxes, over the greeting's row of the
      // chart (no control stands below y 128): under a box it would cover the era buttons.
      .leftOutNotePlace = {.x = 8, .y = 106, .width = 320},
      // Whose chart and which month, where the title stands over the surface: the pictures of
      // the surface have no controls.
      .pictureCaption = {.x = 8, .y = 8, .size = 16, .color = 0},
  };
  return layout;
}

std::span<const OpeningSetting> mainFormOpening() {
  return kOpening;
}

}  // namespace tavimo::forms
