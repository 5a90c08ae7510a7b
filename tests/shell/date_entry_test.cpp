// Date entry through the main form: the eras, the checks, and the one box each failure empties.

#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

struct Entry {
  std::string_view birthEra;  // radio button of the birth year's era
  const char *year, *month, *day;
  std::string_view displayEra;
  const char *shownYear, *shownMonth;
  std::string_view button;   // BUTTON1 表示, BUTTON2 <<前月, BUTTON3 翌月>>
  std::string_view emptied;  // the box a refusal empties, or empty when the chart is drawn
  float westernBirthYear = 0, westernShownYear = 0;  // the years of an accepted entry
};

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
    log = {};
  }
};

TEST_P(DateEntryTest, RefusesWithOneEmptiedBoxOrDraws) {
  const Entry& e = GetParam();
  click(e.birthEra);
  click(e.displayEra);
  type(forms::box::kBirthYear, e.year);
  type(forms::box::kBirthMonth, e.month);
  type(forms::box::kBirthDay, e.day);
  type(forms::box::kDisplayYear, e.shownYear);
  type(forms::box::kDisplayMonth, e.shownMonth);
  type(forms::box::kName, "Name");
  const std::map<std::string_view, std::string> before{
      {forms::box::kBirthYear, box(forms::box::kBirthYear)},
      {forms::box::kBirthMonth, box(forms::box::kBirthMonth)},
      {forms::box::kBirthDay, box(forms::box::kBirthDay)},
      {forms::box::kDisplayYear, box(forms::box::kDisplayYear)},
      {forms::box::kDisplayMonth, box(forms::box::kDisplayMonth)},
      {forms::box::kName, box(forms::box::kName)}};
  click(e.button);
  runPasses();

  const bool stepped = std::string(e.button) != forms::main::kShowButton;
  for (const auto& [name, text] : before) {
    if (!e.emptied.empty() && name == e.emptied) {
      EXPECT_EQ(box(name), "") << name;
    } else if (!(stepped &&
                 (name == forms::box::kDisplayYear || name == forms::box::kDisplayMonth))) {
      EXPECT_EQ(box(name), text) << name;
    }
  }
  if (!e.emptied.empty()) {
    EXPECT_TRUE(log.lines().empty()) << "a refusal draws nothing";
  } else {
    EXPECT_EQ(count(R"({"op":"clear")"), 1u);
    EXPECT_FLOAT_EQ(program.state.birthYear, e.westernBirthYear);
    EXPECT_FLOAT_EQ(program.state.displayYear, e.westernShownYear);
  }
}

// Birth 西暦 RADIO1, 平成 RADIO2, 昭和 RADIO3, 大正 RADIO4, 明治 RADIO5; display RADIO6..RADIO10.
INSTANTIATE_TEST_SUITE_P(
    Eras, DateEntryTest,
    ::testing::Values(Entry{forms::eraButton(2),
                            "1",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            1989,
                            2024},
                      Entry{forms::eraButton(3),
                            "63",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            1988,
                            2024},
                      Entry{forms::eraButton(3), "64", "5", "15", forms::eraButton(6), "2024", "6",
                            forms::main::kShowButton, forms::box::kBirthYear},
                      Entry{forms::eraButton(4),
                            "15",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            1926,
                            2024},
                      Entry{forms::eraButton(4), "16", "5", "15", forms::eraButton(6), "2024", "6",
                            forms::main::kShowButton, forms::box::kBirthYear},
                      Entry{forms::eraButton(5),
                            "45",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            1912,
                            2024},
                      Entry{forms::eraButton(2),
                            "31",
                            "1",
                            "15",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            2019,
                            2024},
                      Entry{forms::eraButton(2),
                            "99",
                            "1",
                            "15",
                            forms::eraButton(6),
                            "2100",
                            "6",
                            forms::main::kShowButton,
                            {},
                            2087,
                            2100},
                      Entry{forms::eraButton(1),
                            "1990",
                            "5",
                            "15",
                            forms::eraButton(7),
                            "36",
                            "6",
                            forms::main::kShowButton,
                            {},
                            1990,
                            2024},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(8), "99", "6",
                            forms::main::kShowButton, forms::box::kDisplayYear},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(10), "0", "6",
                            forms::main::kShowButton, forms::box::kDisplayYear}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

INSTANTIATE_TEST_SUITE_P(
    Checks, DateEntryTest,
    ::testing::Values(Entry{forms::eraButton(1),
                            "2000",
                            "2",
                            "29",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            2000,
                            2024},
                      Entry{forms::eraButton(1), "1900", "2", "29", forms::eraButton(6), "2024",
                            "6", forms::main::kShowButton, forms::box::kBirthDay},
                      Entry{forms::eraButton(2),
                            "12",
                            "2",
                            "29",
                            forms::eraButton(6),
                            "2024",
                            "6",
                            forms::main::kShowButton,
                            {},
                            2000,
                            2024},
                      Entry{forms::eraButton(1), "1990", "4", "31", forms::eraButton(6), "2024",
                            "6", forms::main::kShowButton, forms::box::kBirthDay},
                      Entry{forms::eraButton(1), "1990", "13", "31", forms::eraButton(6), "2024",
                            "6", forms::main::kShowButton, forms::box::kBirthMonth},
                      Entry{forms::eraButton(1), "", "5", "15", forms::eraButton(6), "2024", "6",
                            forms::main::kShowButton, forms::box::kBirthYear},
                      Entry{forms::eraButton(1), "abc", "5", "15", forms::eraButton(6), "2024", "6",
                            forms::main::kShowButton, forms::box::kBirthYear},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(6), "1990",
                            "4", forms::main::kShowButton, forms::box::kBirthYear},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(6), "1989",
                            "4", forms::main::kShowButton, forms::box::kBirthYear},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(6), "1989",
                            "6", forms::main::kShowButton, forms::box::kDisplayYear},
                      Entry{forms::eraButton(1),
                            "1000",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "2028",
                            "6",
                            forms::main::kShowButton,
                            {},
                            1000,
                            2028},
                      Entry{forms::eraButton(1), "1000", "5", "15", forms::eraButton(6), "2029",
                            "6", forms::main::kShowButton, forms::box::kDisplayYear},
                      Entry{forms::eraButton(1),
                            "19.5",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "1000",
                            "6",
                            forms::main::kShowButton,
                            {},
                            19.5f,
                            1000},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(6), "2024",
                            "13", forms::main::kShowButton, forms::box::kDisplayMonth},
                      Entry{forms::eraButton(1),
                            "1990",
                            "5",
                            "15",
                            forms::eraButton(6),
                            "2024",
                            "13",
                            forms::main::kPreviousMonthButton,
                            {},
                            1990,
                            2024},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(6), "2024",
                            "13", forms::main::kNextMonthButton, forms::box::kDisplayMonth},
                      Entry{forms::eraButton(1), "1990", "5", "15", forms::eraButton(6), "1990",
                            "5", forms::main::kPreviousMonthButton, forms::box::kBirthYear}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// A year box switched to an era keeps its four digits: Heisei 1990 is the Western year 3978.
TEST_F(MainFormTest, FourDigitsCountAsAnEraYearAfterTheSwitch) {
  startUp();
  type(forms::box::kBirthYear, "1990");
  type(forms::box::kBirthMonth, "5");
  type(forms::box::kBirthDay, "15");
  type(forms::box::kDisplayYear, "2024");
  type(forms::box::kDisplayMonth, "7");
  click(forms::eraButton(2));
  click(forms::main::kShowButton);
  runPasses();
  EXPECT_FLOAT_EQ(program.state.birthYear, 3978);
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");
  EXPECT_EQ(box(forms::box::kDisplayYear), "");  // the span check
}

}  // namespace
}  // namespace tavimo::testing
