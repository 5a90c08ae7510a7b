// The forms' control and event names: the program finds controls and handlers by these strings, so
// each constant must keep the exact name its form's control was created with.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/forms.h"

namespace tavimo::forms {
namespace {

std::vector<std::string_view> namesOf(const FormLayout& layout) {
  std::vector<std::string_view> names;
  for (const auto& c : layout.controls) names.push_back(c.name);
  return names;
}

TEST(ControlNames, TheLayoutsCreateTheControlsUnderTheirNamesInOrder) {
  const std::vector<std::string_view> mainNames{
      "EDIT1",    "EDIT2",  "EDIT3",    "TEXT2",   "TEXT3",   "TEXT4",   "TEXT5",
      "RADIO1",   "RADIO2", "RADIO3",   "RADIO4",  "RADIO5",  "RADIO6",  "RADIO7",
      "RADIO8",   "RADIO9", "RADIO10",  "TEXT1",   "EDIT4",   "EDIT5",   "TEXT6",
      "TEXT7",    "TEXT8",  "BUTTON1",  "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5",
      "BUTTON10", "EDIT26", "BUTTON11", "TEXT14",  "BUTTON12"};
  EXPECT_EQ(namesOf(mainForm()), mainNames);
  const std::vector<std::string_view> dataNames{
      "TEXT11",  "RADIO11", "EDIT6",  "EDIT11",  "EDIT16", "EDIT21",  "RADIO12", "EDIT7",
      "EDIT12",  "EDIT17",  "TEXT13", "TEXT15",  "TEXT16", "EDIT22",  "RADIO13", "EDIT8",
      "EDIT13",  "EDIT18",  "EDIT23", "RADIO14", "EDIT9",  "EDIT14",  "EDIT19",  "EDIT24",
      "RADIO15", "EDIT10",  "EDIT15", "EDIT20",  "EDIT25", "BUTTON8", "BUTTON9", "TEXT17",
      "RADIO16", "RADIO17", "TEXT19", "TEXT20"};
  EXPECT_EQ(namesOf(birthdayForm()), dataNames);
  EXPECT_EQ(mainForm().name, "MAINFORM");
  EXPECT_EQ(birthdayForm().name, "FORM2");
}

// Each constant names the control that does what its name says: the caption shows it.
TEST(ControlNames, EachConstantNamesTheControlWithItsCaption) {
  struct Case {
    const FormLayout& form;
    std::string_view control, caption;
  };
  const Case cases[] = {
      {mainForm(), main::kShowButton, "表示"},
      {mainForm(), main::kPreviousMonthButton, "<<前月"},
      {mainForm(), main::kNextMonthButton, "翌月>>"},
      {mainForm(), main::kExitButton, "終了"},
      {mainForm(), main::kClearButton, "クリア"},
      {mainForm(), main::kBirthdayDataButton, "誕生日データ"},
      {mainForm(), main::kHelpButton, "ヘルプ"},
      {mainForm(), main::kThisMonthButton, "今月"},
      {mainForm(), main::kDisplayLabel, "表示"},
      {mainForm(), main::kBirthdayLabel, "誕生日"},
      {mainForm(), main::kTitle, "Tavimo"},
      {mainForm(), main::kNameLabel, "氏名"},
      {mainForm(), eraButton(1), "西暦"},
      {mainForm(), eraButton(5), "明治"},
      {mainForm(), eraButton(6), "西暦"},
      {mainForm(), eraButton(10), "明治"},
      {birthdayForm(), data::kClearButton, "クリア"},
      {birthdayForm(), data::kSelectSaveButton, "選択・保存"},
      {birthdayForm(), data::kTitle, "誕生日データ"},
      {birthdayForm(), data::kYearHeading, "西暦【年】"},
      {birthdayForm(), data::kPageALabel, "A"},
      {birthdayForm(), data::kPageBLabel, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const ControlLayout* found = nullptr;
    for (const auto& control : c.form.controls)
      if (control.name == c.control) found = &control;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->caption, c.caption);
  }
  // The boxes of the main form and the rows of the data form, by their places.
  EXPECT_EQ(box::kBirthYear, "EDIT1");
  EXPECT_EQ(box::kDisplayYear, "EDIT4");
  EXPECT_EQ(box::kName, "EDIT26");
  EXPECT_EQ(data::kPageA, "RADIO16");
  EXPECT_EQ(data::kPageB, "RADIO17");
  EXPECT_EQ(data::row(0).mark, "RADIO11");
  EXPECT_EQ(data::row(0).name, "EDIT6");
  EXPECT_EQ(data::row(4).day, "EDIT25");
}

TEST(ControlNames, EventNamesJoinTheControlAndTheEvent) {
  EXPECT_EQ(onClick(main::kShowButton), "BUTTON1_ON");
  EXPECT_EQ(onClick(data::kPageB), "RADIO17_ON");
  EXPECT_EQ(onQueryClose(kBirthdayFormName), "FORM2_QUERYCLOSE");
  EXPECT_EQ(onMenuItem(main::kPrintItem), "PICTURE_PRINT");
  EXPECT_EQ(onMenuItem(main::kSaveItem), "PICTURE_SAVE");
  EXPECT_EQ(onMenuItem(main::kCalendarItem), "PICTURE_CALENDAR");
  EXPECT_EQ(onMenuItem(main::kPartnerItem), "PICTURE_PARTNER");
  EXPECT_EQ(onMenuItem(main::kDayListItem), "PICTURE_DAYLIST");
  EXPECT_EQ(onDayListSave(), "DAYLIST_SAVE");
}

// The main form's menu items, each queuing its event of the picture; print also by its key.
TEST(ControlNames, TheMainFormDeclaresThePictureMenu) {
  const auto& items = mainForm().surfaceMenu;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].caption, "印刷(&P)...");
  EXPECT_EQ(items[0].key, (Key{'P', platform::kCtrl}));
  EXPECT_EQ(items[1].caption, "画像として保存(&S)...");
  EXPECT_EQ(items[2].caption, "カレンダーに書き出す(&I)...");
  EXPECT_EQ(items[3].caption, "相性を見る(&A)...");
  EXPECT_EQ(items[4].caption, "日ごとの一覧(&L)...");
  EXPECT_EQ(items[4].key, (Key{'L', platform::kCtrl}));
  for (const auto& item : items) EXPECT_EQ(item.control, "PICTURE") << item.caption;
  EXPECT_EQ(items[0].event, "PRINT");
  EXPECT_EQ(items[1].event, "SAVE");
  EXPECT_EQ(items[2].event, "CALENDAR");
  EXPECT_EQ(items[3].event, "PARTNER");
  EXPECT_EQ(items[4].event, "DAYLIST");
  EXPECT_TRUE(birthdayForm().surfaceMenu.empty());
}

}  // namespace
}  // namespace tavimo::forms
