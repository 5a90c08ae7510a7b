// Date entry through the main form: the eras, the checks, and the one box each failure empties.

#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

// Short names, so that each case of the tables below reads as one row.
constexpr std::string_view era(core::EraCode code) {
  return forms::eraButton(code);
}
using forms::box::kBirthDay, forms::box::kBirthMonth, forms::box::kBirthYear,
    forms::box::kDisplayMonth, forms::box::kDisplayYear, forms::box::kName;
using forms::main::kNextMonthButton, forms::main::kPreviousMonthButton, forms::main::kShowButton;

// One row of the tables: what is entered, which button is pressed and what must follow. A row
// names either the box that is emptied or the two Western years; a refusal row leaves the years at
// 0, and they are not compared.
struct Entry {
  std::string_view birthEra;  // radio button of the birth year's era
  const char *year, *month, *day;
  std::string_view displayEra;
  const char *shownYear, *shownMonth;
  std::string_view button;   // BUTTON1 表示, BUTTON2 <<前月, BUTTON3 翌月>>
  std::string_view emptied;  // the box a refusal empties, or empty when the chart is drawn
  // Era years are held here after conversion: Heisei 1 becomes 1989 and Heisei 31 becomes 2019,
  // both 1988 more than typed. Shōwa 63 becomes 1988, while 64 is refused. They are floats because
  // a birth year such as 19.5 is accepted with its fraction.
  float westernBirthYear = 0, westernShownYear = 0;  // the years of an accepted entry
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the row of a
// failing case, so it has to stay in the namespace of Entry.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << e.birthEra << " " << e.year << "/" << e.month << "/" << e.day << ", " << e.displayEra
      << " " << e.shownYear << "/" << e.shownMonth << ", " << e.button;
}

class DateEntryTest : public MainFormTest, public ::testing::WithParamInterface<Entry> {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    startUp();
    loop.pass();  // the start-up paint
    // Drops the start-up paint, so that an empty log means a refusal and a single clear means one
    // drawing.
    log = {};
  }
};

TEST_P(DateEntryTest, RefusesWithOneEmptiedBoxOrDraws) {
  const Entry& e = GetParam();
  click(e.birthEra);
  click(e.displayEra);
  type(kBirthYear, e.year);
  type(kBirthMonth, e.month);
  type(kBirthDay, e.day);
  type(kDisplayYear, e.shownYear);
  type(kDisplayMonth, e.shownMonth);
  type(kName, "Name");
  // Taken after typing and before the button, so each box is compared with the text it really
  // held, not with the text of the row.
  const std::map<std::string_view, std::string> before{
      {kBirthYear, box(kBirthYear)},       {kBirthMonth, box(kBirthMonth)},
      {kBirthDay, box(kBirthDay)},         {kDisplayYear, box(kDisplayYear)},
      {kDisplayMonth, box(kDisplayMonth)}, {kName, box(kName)}};
  click(e.button);
  runPasses();

  // The month buttons may rewrite the display year and month, so those two boxes are left out of
  // the unchanged check when one of them is pressed.
  const bool stepped = std::string(e.button) != kShowButton;
  for (const auto& [name, text] : before) {
    // Tested before the exemption for stepping, so a display month emptied by 翌月 is still checked.
    if (!e.emptied.empty() && name == e.emptied) {
      EXPECT_EQ(box(name), "") << name;
    } else if (!(stepped && (name == kDisplayYear || name == kDisplayMonth))) {
      EXPECT_EQ(box(name), text) << name;
    }
  }
  if (!e.emptied.empty()) {
    EXPECT_TRUE(log.lines().empty()) << "a refusal draws nothing";
  } else {
    // Exactly one clear: the chart is drawn, and not drawn twice.
    EXPECT_EQ(count(R"({"op":"clear")"), 1u);
    EXPECT_FLOAT_EQ(program.state.birthYear, e.westernBirthYear);
    EXPECT_FLOAT_EQ(program.state.displayYear, e.westernShownYear);
  }
}

// Birth 西暦 RADIO1, 平成 RADIO2, 昭和 RADIO3, 大正 RADIO4, 明治 RADIO5; display RADIO6..RADIO10.
INSTANTIATE_TEST_SUITE_P(
    Eras, DateEntryTest,
    ::testing::Values(
        Entry{era(2), "1", "5", "15", era(6), "2024", "6", kShowButton, {}, 1989, 2024},
        Entry{era(3), "63", "5", "15", era(6), "2024", "6", kShowButton, {}, 1988, 2024},
        Entry{era(3), "64", "5", "15", era(6), "2024", "6", kShowButton, kBirthYear},
        Entry{era(4), "15", "5", "15", era(6), "2024", "6", kShowButton, {}, 1926, 2024},
        Entry{era(4), "16", "5", "15", era(6), "2024", "6", kShowButton, kBirthYear},
        Entry{era(5), "45", "5", "15", era(6), "2024", "6", kShowButton, {}, 1912, 2024},
        Entry{era(2), "31", "1", "15", era(6), "2024", "6", kShowButton, {}, 2019, 2024},
        Entry{era(2), "99", "1", "15", era(6), "2100", "6", kShowButton, {}, 2087, 2100},
        Entry{era(1), "1990", "5", "15", era(7), "36", "6", kShowButton, {}, 1990, 2024},
        Entry{era(1), "1990", "5", "15", era(8), "99", "6", kShowButton, kDisplayYear},
        Entry{era(1), "1990", "5", "15", era(10), "0", "6", kShowButton, kDisplayYear}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// The limits, each from both sides where it has two. A span of 1028 years is drawn (1000 to 2028)
// and 1029 refused. A display before the birth in 1990/5 empties the birth year for 1990/4 and
// 1989/4, but the display year for 1989/6, whose month number is past 5. Month 13 is refused by 表示
// and 翌月, yet 前月 steps it to 12 and draws. The last row steps from 1990/5 to 1990/4 and ends like
// that month typed directly.
INSTANTIATE_TEST_SUITE_P(
    Checks, DateEntryTest,
    ::testing::Values(
        Entry{era(1), "2000", "2", "29", era(6), "2024", "6", kShowButton, {}, 2000, 2024},
        Entry{era(1), "1900", "2", "29", era(6), "2024", "6", kShowButton, kBirthDay},
        Entry{era(2), "12", "2", "29", era(6), "2024", "6", kShowButton, {}, 2000, 2024},
        Entry{era(1), "1990", "4", "31", era(6), "2024", "6", kShowButton, kBirthDay},
        Entry{era(1), "1990", "13", "31", era(6), "2024", "6", kShowButton, kBirthMonth},
        Entry{era(1), "", "5", "15", era(6), "2024", "6", kShowButton, kBirthYear},
        Entry{era(1), "abc", "5", "15", era(6), "2024", "6", kShowButton, kBirthYear},
        Entry{era(1), "1990", "5", "15", era(6), "1990", "4", kShowButton, kBirthYear},
        Entry{era(1), "1990", "5", "15", era(6), "1989", "4", kShowButton, kBirthYear},
        Entry{era(1), "1990", "5", "15", era(6), "1989", "6", kShowButton, kDisplayYear},
        Entry{era(1), "1000", "5", "15", era(6), "2028", "6", kShowButton, {}, 1000, 2028},
        Entry{era(1), "1000", "5", "15", era(6), "2029", "6", kShowButton, kDisplayYear},
        Entry{era(1), "19.5", "5", "15", era(6), "1000", "6", kShowButton, {}, 19.5f, 1000},
        Entry{era(1), "1990", "5", "15", era(6), "2024", "13", kShowButton, kDisplayMonth},
        Entry{
            era(1), "1990", "5", "15", era(6), "2024", "13", kPreviousMonthButton, {}, 1990, 2024},
        Entry{era(1), "1990", "5", "15", era(6), "2024", "13", kNextMonthButton, kDisplayMonth},
        Entry{era(1), "1990", "5", "15", era(6), "1990", "5", kPreviousMonthButton, kBirthYear}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// A year box switched to an era keeps its four digits: Heisei 1990 is the Western year 3978.
TEST_F(MainFormTest, FourDigitsCountAsAnEraYearAfterTheSwitch) {
  // This test uses the base fixture, whose SetUp does not start the program, so it has to do so
  // itself.
  startUp();
  type(kBirthYear, "1990");
  type(kBirthMonth, "5");
  type(kBirthDay, "15");
  type(kDisplayYear, "2024");
  type(kDisplayMonth, "7");
  // Clicked after the year is typed, the reverse of the table test, because the switch with digits
  // already in the box is the case under test.
  click(era(2));
  click(kShowButton);
  runPasses();
  // 1990 + 1988 = 3978. The converted year is stored even though the entry is then refused.
  EXPECT_FLOAT_EQ(program.state.birthYear, 3978);
  EXPECT_EQ(box(kBirthYear), "1990");
  // The display, 2024/7, lies before the birth in 3978/5, and its month is the later one, so the
  // display year is emptied, as in the 1989/6 row above.
  EXPECT_EQ(box(kDisplayYear), "");  // the span check
}

}  // namespace
}  // namespace tavimo::testing
