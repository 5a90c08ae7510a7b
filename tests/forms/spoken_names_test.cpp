// What a screen reader says for the forms: every box by the words beside it, every button by its
// caption, the labels beside their boxes, the era groups by what they choose.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/forms.h"
#include "forms/table.h"

namespace tavimo::forms {
namespace {

// What a screen reader says for a control: its accessible name, else its caption.
std::string_view spoken(const ControlLayout& c) {
  return c.accessibleName.empty() ? c.caption : c.accessibleName;
}

std::map<std::string_view, std::string> boxNames(const FormLayout& form) {
  std::map<std::string_view, std::string> names;
  for (const auto& c : form.controls)
    if (c.kind == ControlKind::Edit) names[c.name] = std::string(c.accessibleName);
  return names;
}

TEST(SpokenNames, TheMainFormsBoxesByTheWordsBesideThem) {
  const std::map<std::string_view, std::string> want{{box::kName, "氏名"},
                                                     {box::kBirthYear, "生年の年"},
                                                     {box::kBirthMonth, "生年の月"},
                                                     {box::kBirthDay, "生年の日"},
                                                     {box::kDisplayYear, "表示する年"},
                                                     {box::kDisplayMonth, "表示する月"}};
  EXPECT_EQ(boxNames(mainForm()), want);
}

TEST(SpokenNames, TheDataFormsBoxesAndMarksByRowAndHeading) {
  std::map<std::string_view, std::string> want;
  for (int i = 0; i < data::kRows; ++i) {
    const std::string row = std::to_string(i + 1) + "行目";
    want[data::row(i).name] = row + "の氏名";
    want[data::row(i).year] = row + "の年";
    want[data::row(i).month] = row + "の月";
    want[data::row(i).day] = row + "の日";
  }
  EXPECT_EQ(boxNames(birthdayForm()), want);

  std::map<std::string_view, std::string_view> radios;
  for (const auto& c : birthdayForm().controls)
    if (c.kind == ControlKind::Radio) radios[c.name] = spoken(c);
  EXPECT_EQ(radios, (std::map<std::string_view, std::string_view>{{data::row(0).mark, "1行目"},
                                                                  {data::row(1).mark, "2行目"},
                                                                  {data::row(2).mark, "3行目"},
                                                                  {data::row(3).mark, "4行目"},
                                                                  {data::row(4).mark, "5行目"},
                                                                  {data::kPageA, "ページA"},
                                                                  {data::kPageB, "ページB"}}));
}

// No control of either form is spoken as nothing or as its own internal name, the boxes' names
// tell them apart within a form, and a button is spoken as its caption.
TEST(SpokenNames, EveryControlIsSpokenByWordsAUserReads) {
  for (const FormLayout* form : {&mainForm(), &birthdayForm()}) {
    std::set<std::string_view> boxes;
    for (const auto& c : form->controls) {
      SCOPED_TRACE(std::string(c.name));
      EXPECT_FALSE(spoken(c).empty());
      EXPECT_NE(spoken(c), c.name);
      if (c.kind == ControlKind::Edit) {
        EXPECT_TRUE(boxes.insert(c.accessibleName).second);
      }
      if (c.kind == ControlKind::Button) {
        EXPECT_EQ(c.accessibleName, "");
      }
    }
  }
}

TEST(SpokenNames, TheNameLabelBesideItsBoxAndTheGroupsNamed) {
  std::map<std::string_view, std::string_view> labels, groups;
  for (const FormLayout* form : {&mainForm(), &birthdayForm()})
    for (const auto& c : form->controls) {
      if (!c.labelFor.empty()) labels[c.name] = c.labelFor;
      if (!c.groupName.empty()) groups[c.name] = c.groupName;
    }
  // Orca speaks a tied label in place of the control's name: only 氏名 says all of its box's.
  EXPECT_EQ(labels, (std::map<std::string_view, std::string_view>{{main::kNameLabel, box::kName}}));
  EXPECT_EQ(groups, (std::map<std::string_view, std::string_view>{{eraButton(1), "生年の暦"},
                                                                  {eraButton(6), "表示年の暦"},
                                                                  {data::row(0).mark, "行"},
                                                                  {data::kPageA, "ページ"}}));
  // The data form's window by its Japanese title; its caption stays the English one.
  EXPECT_EQ(birthdayForm().accessibleName, "誕生日データ");
  EXPECT_EQ(birthdayForm().caption, "Birthday Data");
  EXPECT_EQ(mainForm().accessibleName, "");
}

// What a key that switches a radio button on says: each era with the year it counts, each row
// mark with its row's name box; the page buttons by their names.
TEST(SpokenNames, TheErasAndRowsAKeyChoosesAreSaidWithWhatTheyChoose) {
  std::map<std::string_view, std::pair<std::string_view, std::string_view>> chosen;
  for (const FormLayout* form : {&mainForm(), &birthdayForm()})
    for (const auto& c : form->controls)
      if (c.kind == ControlKind::Radio) chosen[c.name] = {c.chosenWords, c.chosenWithBox};
  EXPECT_EQ(chosen.size(), 17u);
  const char* eras[] = {"西暦", "平成", "昭和", "大正", "明治"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(chosen[eraButton(core::EraCode(k + 1))].first, std::string("生年の暦 ") + eras[k]);
    EXPECT_EQ(chosen[eraButton(core::EraCode(k + 6))].first, std::string("表示年の暦 ") + eras[k]);
  }
  for (int r = 0; r < data::kRows; ++r)
    EXPECT_EQ(chosen[data::row(r).mark], std::pair(std::string_view(), data::row(r).name));
  EXPECT_EQ(chosen[data::kPageA], std::pair(std::string_view(), std::string_view()));
}

TEST(SpokenNames, ANameForNoSuchControlIsRefused) {
  using namespace table;
  constexpr Row rows[] = {
      {ControlKind::Edit, "EDIT1", "", 0, 0, 8, 8, kBlack, kWhite, 10},
      {ControlKind::Label, "TEXT1", "年", 0, 0, 8, 8, kBlack, kWhite, 10},
      {ControlKind::Radio, "RADIO1", "西暦", 0, 0, 8, 8, kBlack, kWhite, 10, GroupStart},
      {ControlKind::Radio, "RADIO2", "平成", 0, 0, 8, 8, kBlack, kWhite, 10},
  };
  const auto with = [&](const Spoken& s) { return withSpoken(controls(rows, "face"), s); };
  const SpokenName unknown[] = {{"EDIT2", "年"}};
  EXPECT_THROW(with({unknown, {}, {}}), std::logic_error);
  const LabelOf notALabel[] = {{"EDIT1", "TEXT1"}};
  EXPECT_THROW(with({{}, notALabel, {}}), std::logic_error);
  const LabelOf toNothing[] = {{"TEXT1", "EDIT9"}};
  EXPECT_THROW(with({{}, toNothing, {}}), std::logic_error);
  const GroupName notFirst[] = {{"RADIO2", "暦"}};
  EXPECT_THROW(with({{}, {}, notFirst}), std::logic_error);
  const ChosenWords notARadio[] = {{"EDIT1", "暦"}};
  EXPECT_THROW(with({{}, {}, {}, notARadio}), std::logic_error);
  const ChosenWords withNoBox[] = {{"RADIO1", "", "TEXT1"}};
  EXPECT_THROW(with({{}, {}, {}, withNoBox}), std::logic_error);

  const SpokenName name[] = {{"EDIT1", "生年の年"}};
  const LabelOf label[] = {{"TEXT1", "EDIT1"}};
  const GroupName group[] = {{"RADIO1", "生年の暦"}};
  const auto set = with({name, label, group});
  EXPECT_EQ(set[0].accessibleName, "生年の年");
  EXPECT_EQ(set[1].labelFor, "EDIT1");
  EXPECT_EQ(set[2].groupName, "生年の暦");
  EXPECT_EQ(set[3].groupName, "");
}

}  // namespace
}  // namespace tavimo::forms
