#pragma once
// The program's two forms.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/eras.h"
#include "platform/layout.h"

namespace tavimo::forms {

// The layout types are the form runtime's.
using platform::Align;
using platform::ButtonKey;
using platform::ControlKind;
using platform::ControlLayout;
using platform::DayListLayout;
using platform::FontSpec;
using platform::FormLayout;
using platform::HelpWindowLayout;
using platform::Key;
using platform::KeyAction;
using platform::KeyBinding;
using platform::MenuItem;
using platform::MonthCountDialogLayout;
using platform::PartnerDialogLayout;

// The forms' names, as the runtime finds them.
inline constexpr std::string_view kMainFormName = "MAINFORM";
inline constexpr std::string_view kBirthdayFormName = "FORM2";

const FormLayout& mainForm();      // MAINFORM "Tavimo3.2": inputs, buttons, chart
const FormLayout& birthdayForm();  // FORM2 "Birthday Data": ten records on two pages
// The help window the program shows where the desktop has no viewer for the help file.
const HelpWindowLayout& helpWindow();
// The partner dialog that 相性を見る opens.
const PartnerDialogLayout& partnerDialog();
// The question カレンダーに書き出す and 印刷 ask first: how many months from the shown one.
const MonthCountDialogLayout& monthCountDialog();

// The day list that 日ごとの一覧 opens.
const DayListLayout& dayList();

// What the program sets on a control once its form is open: the input limit in bytes (0: the
// layout's stays) and the font size in pixels.
struct OpeningSetting {
  std::string_view control;
  int inputLimit;
  int fontPixels;
};
// All 33 controls of the main form, in the order start-up sets them.
std::span<const OpeningSetting> mainFormOpening();
// The birthday data form's font sizes, in the order the form's opening sets them; no limits.
std::span<const OpeningSetting> birthdayFormOpening();

// The main form's boxes, by what they hold. The routines name them so: a misspelt name fails to
// compile, where a misspelt string would reach the error stop only when it runs.
namespace box {
inline constexpr std::string_view kBirthYear = "EDIT1";
inline constexpr std::string_view kBirthMonth = "EDIT2";
inline constexpr std::string_view kBirthDay = "EDIT3";
inline constexpr std::string_view kDisplayYear = "EDIT4";
inline constexpr std::string_view kDisplayMonth = "EDIT5";
inline constexpr std::string_view kName = "EDIT26";

// The box of a year entered with an era: EDIT1 the birth year, EDIT4 the display year.
constexpr std::string_view year(core::YearField field) {
  return field == core::YearField::Birth ? kBirthYear : kDisplayYear;
}
}  // namespace box

// The main form's radio buttons of the era codes 1 to 10, in order.
inline constexpr std::array<std::string_view, core::kEraCodes.size()> kEraButtons{
    "RADIO1", "RADIO2", "RADIO3", "RADIO4", "RADIO5",
    "RADIO6", "RADIO7", "RADIO8", "RADIO9", "RADIO10"};
// The main form's radio button of an era code: RADIO1 (the birth year in the Western calendar) to
// RADIO10 (the display year in Meiji).
constexpr std::string_view eraButton(core::EraCode eraCode) {
  return kEraButtons[static_cast<std::size_t>(eraCode) - 1];
}

// The main form's other controls, by what they do or say. Its boxes are in `box` above.
namespace main {
inline constexpr std::string_view kShowButton = "BUTTON1";           // 表示
inline constexpr std::string_view kPreviousMonthButton = "BUTTON2";  // <<前月
inline constexpr std::string_view kNextMonthButton = "BUTTON3";      // 翌月>>
inline constexpr std::string_view kExitButton = "BUTTON4";           // 終了
inline constexpr std::string_view kClearButton = "BUTTON5";          // クリア
inline constexpr std::string_view kBirthdayDataButton = "BUTTON10";  // 誕生日データ
inline constexpr std::string_view kHelpButton = "BUTTON11";          // ヘルプ
inline constexpr std::string_view kThisMonthButton = "BUTTON12";     // 今月

inline constexpr std::string_view kDisplayLabel = "TEXT1";      // 表示, before the display year
inline constexpr std::string_view kBirthdayLabel = "TEXT2";     // 誕生日, before the birth year
inline constexpr std::string_view kBirthYearUnit = "TEXT3";     // 年
inline constexpr std::string_view kBirthMonthUnit = "TEXT4";    // 月
inline constexpr std::string_view kBirthDayUnit = "TEXT5";      // 日
inline constexpr std::string_view kDisplayYearUnit = "TEXT6";   // 年
inline constexpr std::string_view kDisplayMonthUnit = "TEXT7";  // 月
inline constexpr std::string_view kTitle = "TEXT8";             // the program's name
inline constexpr std::string_view kNameLabel = "TEXT14";        // 氏名

// The drawing surface's menu items raise events of this control (PICTURE_PRINT).
inline constexpr std::string_view kPicture = "PICTURE";
inline constexpr std::string_view kPrintItem = "PRINT";
inline constexpr std::string_view kSaveItem = "SAVE";
inline constexpr std::string_view kCalendarItem = "CALENDAR";
inline constexpr std::string_view kPartnerItem = "PARTNER";  // 相性を見る
inline constexpr std::string_view kDayListItem = "DAYLIST";  // 日ごとの一覧
// The day list's 保存 raises this event of this control (DAYLIST_SAVE) on the main form.
inline constexpr std::string_view kDayList = "DAYLIST";
inline constexpr std::string_view kDayListSave = "SAVE";
}  // namespace main

// The birthday data form's controls.
namespace data {
// One of the five rows: its mark (the radio button that chooses it) and its four boxes.
struct Row {
  std::string_view mark, name, year, month, day;
};
inline constexpr int kRows = 5;
inline constexpr Row kRowControls[kRows] = {
    {"RADIO11", "EDIT6", "EDIT11", "EDIT16", "EDIT21"},
    {"RADIO12", "EDIT7", "EDIT12", "EDIT17", "EDIT22"},
    {"RADIO13", "EDIT8", "EDIT13", "EDIT18", "EDIT23"},
    {"RADIO14", "EDIT9", "EDIT14", "EDIT19", "EDIT24"},
    {"RADIO15", "EDIT10", "EDIT15", "EDIT20", "EDIT25"},
};
// Row 0 (the top one) to row 4.
constexpr const Row& row(int i) {
  return kRowControls[i];
}

inline constexpr std::string_view kClearButton = "BUTTON8";       // クリア
inline constexpr std::string_view kSelectSaveButton = "BUTTON9";  // 選択・保存
inline constexpr std::string_view kPageA = "RADIO16";             // records 1 to 5
inline constexpr std::string_view kPageB = "RADIO17";             // records 6 to 10

inline constexpr std::string_view kTitle = "TEXT11";         // 誕生日データ
inline constexpr std::string_view kNameHeading = "TEXT13";   // 氏名
inline constexpr std::string_view kMonthHeading = "TEXT15";  // 【月】
inline constexpr std::string_view kDayHeading = "TEXT16";    // 【日】
inline constexpr std::string_view kYearHeading = "TEXT17";   // 西暦【年】
inline constexpr std::string_view kPageALabel = "TEXT19";    // A
inline constexpr std::string_view kPageBLabel = "TEXT20";    // B
}  // namespace data

// The name of the handler of a click on a button or radio button: BUTTON1_ON.
std::string onClick(std::string_view control);
// The name of the handler asked before a form closes with its close box: FORM2_QUERYCLOSE.
std::string onQueryClose(std::string_view form);
// The name of the handler of an item of the drawing surface's menu: PICTURE_SAVE.
std::string onMenuItem(std::string_view item);
// The name of the handler of the day list's 保存: DAYLIST_SAVE.
std::string onDayListSave();

}  // namespace tavimo::forms
