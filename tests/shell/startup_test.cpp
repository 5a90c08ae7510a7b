// Start-up: the file paths, the controls' limits and fonts, this month in the display boxes.

#include "forms/forms.h"
#include "shell/file_paths.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

// The cut is by length, not by a match on "32.exe". D:\x\p.exe loses "\p.exe", separator included,
// which leaves D:\x and so D:\x.dat. The five characters of a.exe are fewer than six, so nothing
// is left but the new extension.
TEST(FilePaths, SixCharactersAreAlwaysRemoved) {
  struct Case {
    const char *exe, *data, *help;
  };
  for (auto c :
       {Case{R"(C:\tools\abcd32.exe)", R"(C:\tools\abcd.dat)", R"(C:\tools\abcd.chm)"},
        Case{R"(D:\x\prog32.exe)", R"(D:\x\prog.dat)", R"(D:\x\prog.chm)"},
        Case{R"(D:\x\p.exe)", R"(D:\x.dat)", R"(D:\x.chm)"},
        Case{"/opt/tavimo/tavimo32.exe", "/opt/tavimo/tavimo.dat", "/opt/tavimo/tavimo.chm"},
        Case{"/ユーザー/誕生日32.exe", "/ユーザー/誕生日.dat", "/ユーザー/誕生日.chm"},
        Case{"a.exe", ".dat", ".chm"}}) {
    const auto paths = shell::filePaths(c.exe);
    EXPECT_EQ(paths.data, c.data) << c.exe;
    EXPECT_EQ(paths.help, c.help) << c.exe;
  }
}

// The month is expected without its leading zero: "07" shows as 7, while 10 keeps its zero.
TEST_F(MainFormTest, DisplayBoxesHoldThisYearAndMonth) {
  struct Case {
    const char *date, *year, *month;
  };
  for (auto c : {Case{"2024/07/05", "2024", "7"}, Case{"2024/12/10", "2024", "12"},
                 Case{"1999/10/01", "1999", "10"}}) {
    system.date = c.date;
    // Only the first case starts the program up. The later ones change the date under the running
    // form, so their values come from putThisMonth alone.
    if (!form) startUp();
    shell::putThisMonth(program);
    EXPECT_EQ(box(forms::box::kDisplayYear), c.year) << c.date;
    EXPECT_EQ(box(forms::box::kDisplayMonth), c.month) << c.date;
  }
}

TEST_F(MainFormTest, StartUpSetsLimitsFontsPathsAndState) {
  system.date = "2024/07/05";
  // An empty file is enough: the fake's mayWrite wants the path on its disk and not in readOnly.
  // The data path is then expected beside the program, with no shipped path.
  files.put("/opt/tavimo/tavimo.dat", "");  // a portable folder: the user may write the file
  startUp();
  for (auto [name, limit] : {std::pair{forms::box::kBirthYear, 4},
                             {forms::box::kBirthMonth, 2},
                             {forms::box::kBirthDay, 2},
                             {forms::box::kDisplayYear, 4},
                             {forms::box::kDisplayMonth, 2},
                             {forms::box::kName, 14}})
    EXPECT_EQ(form->inputLimit(name), limit) << name;
  EXPECT_EQ(form->fontSize(forms::box::kName), 18);
  EXPECT_EQ(form->fontSize(forms::eraButton(10)), 14);
  EXPECT_EQ(form->fontSize(forms::main::kThisMonthButton), 14);
  EXPECT_EQ(form->fontSize(forms::main::kTitle), 22);
  EXPECT_TRUE(form->control(forms::main::kTitle)->font().bold());
  EXPECT_EQ(form->fontSize(forms::main::kNameLabel), 14);
  EXPECT_EQ(program.birthdays.dataFilePath, "/opt/tavimo/tavimo.dat");
  EXPECT_EQ(program.shippedDataFilePath, "");
  EXPECT_EQ(program.state.helpFilePath, "/opt/tavimo/tavimo.chm");
  EXPECT_EQ(program.state.helpPagesPath, "/opt/tavimo/tavimo-help/index.htm");
  EXPECT_EQ(program.state.birthEra, 1);
  EXPECT_EQ(program.state.displayEra, 6);
  // The state and the buttons are checked separately, as either could be set without the other.
  // Both buttons being on at once also shows that the birth and display eras don't switch each
  // other off.
  EXPECT_TRUE(form->isOn(forms::eraButton(1)));
  EXPECT_TRUE(form->isOn(forms::eraButton(6)));
  for (std::string_view b :
       {forms::box::kBirthYear, forms::box::kBirthMonth, forms::box::kBirthDay, forms::box::kName})
    EXPECT_EQ(box(b), "") << b;
  EXPECT_EQ(box(forms::box::kDisplayYear), "2024");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "7");

  // What the limits mean to a user right after start-up.
  type(forms::box::kBirthYear, "19900");
  type(forms::box::kBirthMonth, "123");
  // This box already holds 7 from start-up. The expected 12, rather than 71, shows that typing
  // replaces the old text before the limit cuts off the 3.
  type(forms::box::kDisplayMonth, "123");
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");
  EXPECT_EQ(box(forms::box::kBirthMonth), "12");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "12");
}

}  // namespace
}  // namespace tavimo::testing
