// Date entry through the main form: the eras, the checks, and the one box each failure empties.

#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

struct Entry {
  const char* birthEra;  // radio button of the birth year's era
  const char *year, *month, *day;
  const char* displayEra;
  const char *shownYear, *shownMonth;
  const char* button;   // BUTTON1 表示, BUTTON2 <<前月, BUTTON3 翌月>>
  const char* emptied;  // the box a refusal empties, or null when the chart is drawn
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
  type("EDIT1", e.year);
  type("EDIT2", e.month);
  type("EDIT3", e.day);
  type("EDIT4", e.shownYear);
  type("EDIT5", e.shownMonth);
  type("EDIT26", "Name");
  const std::map<std::string, std::string> before{
      {"EDIT1", box("EDIT1")}, {"EDIT2", box("EDIT2")}, {"EDIT3", box("EDIT3")},
      {"EDIT4", box("EDIT4")}, {"EDIT5", box("EDIT5")}, {"EDIT26", box("EDIT26")}};
  click(e.button);
  runPasses();

  const bool stepped = std::string(e.button) != "BUTTON1";
  for (const auto& [name, text] : before) {
    if (e.emptied && name == e.emptied) {
      EXPECT_EQ(box(name.c_str()), "") << name;
    } else if (!(stepped && (name == "EDIT4" || name == "EDIT5"))) {
      EXPECT_EQ(box(name.c_str()), text) << name;
    }
  }
  if (e.emptied) {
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
    ::testing::Values(
        Entry{"RADIO2", "1", "5", "15", "RADIO6", "2024", "6", "BUTTON1", nullptr, 1989, 2024},
        Entry{"RADIO3", "63", "5", "15", "RADIO6", "2024", "6", "BUTTON1", nullptr, 1988, 2024},
        Entry{"RADIO3", "64", "5", "15", "RADIO6", "2024", "6", "BUTTON1", "EDIT1"},
        Entry{"RADIO4", "15", "5", "15", "RADIO6", "2024", "6", "BUTTON1", nullptr, 1926, 2024},
        Entry{"RADIO4", "16", "5", "15", "RADIO6", "2024", "6", "BUTTON1", "EDIT1"},
        Entry{"RADIO5", "45", "5", "15", "RADIO6", "2024", "6", "BUTTON1", nullptr, 1912, 2024},
        Entry{"RADIO2", "31", "1", "15", "RADIO6", "2024", "6", "BUTTON1", nullptr, 2019, 2024},
        Entry{"RADIO2", "99", "1", "15", "RADIO6", "2100", "6", "BUTTON1", nullptr, 2087, 2100},
        Entry{"RADIO1", "1990", "5", "15", "RADIO7", "36", "6", "BUTTON1", nullptr, 1990, 2024},
        Entry{"RADIO1", "1990", "5", "15", "RADIO8", "99", "6", "BUTTON1", "EDIT4"},
        Entry{"RADIO1", "1990", "5", "15", "RADIO10", "0", "6", "BUTTON1", "EDIT4"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

INSTANTIATE_TEST_SUITE_P(
    Checks, DateEntryTest,
    ::testing::Values(
        Entry{"RADIO1", "2000", "2", "29", "RADIO6", "2024", "6", "BUTTON1", nullptr, 2000, 2024},
        Entry{"RADIO1", "1900", "2", "29", "RADIO6", "2024", "6", "BUTTON1", "EDIT3"},
        Entry{"RADIO2", "12", "2", "29", "RADIO6", "2024", "6", "BUTTON1", nullptr, 2000, 2024},
        Entry{"RADIO1", "1990", "4", "31", "RADIO6", "2024", "6", "BUTTON1", "EDIT3"},
        Entry{"RADIO1", "1990", "13", "31", "RADIO6", "2024", "6", "BUTTON1", "EDIT2"},
        Entry{"RADIO1", "", "5", "15", "RADIO6", "2024", "6", "BUTTON1", "EDIT1"},
        Entry{"RADIO1", "abc", "5", "15", "RADIO6", "2024", "6", "BUTTON1", "EDIT1"},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "1990", "4", "BUTTON1", "EDIT1"},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "1989", "4", "BUTTON1", "EDIT1"},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "1989", "6", "BUTTON1", "EDIT4"},
        Entry{"RADIO1", "1000", "5", "15", "RADIO6", "2028", "6", "BUTTON1", nullptr, 1000, 2028},
        Entry{"RADIO1", "1000", "5", "15", "RADIO6", "2029", "6", "BUTTON1", "EDIT4"},
        Entry{"RADIO1", "19.5", "5", "15", "RADIO6", "1000", "6", "BUTTON1", nullptr, 19.5f, 1000},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "2024", "13", "BUTTON1", "EDIT5"},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "2024", "13", "BUTTON2", nullptr, 1990, 2024},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "2024", "13", "BUTTON3", "EDIT5"},
        Entry{"RADIO1", "1990", "5", "15", "RADIO6", "1990", "5", "BUTTON2", "EDIT1"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// A year box switched to an era keeps its four digits: Heisei 1990 is the Western year 3978.
TEST_F(MainFormTest, FourDigitsCountAsAnEraYearAfterTheSwitch) {
  startUp();
  type("EDIT1", "1990");
  type("EDIT2", "5");
  type("EDIT3", "15");
  type("EDIT4", "2024");
  type("EDIT5", "7");
  click("RADIO2");
  click("BUTTON1");
  runPasses();
  EXPECT_FLOAT_EQ(program.state.birthYear, 3978);
  EXPECT_EQ(box("EDIT1"), "1990");
  EXPECT_EQ(box("EDIT4"), "");  // the span check
}

}  // namespace
}  // namespace tavimo::testing
