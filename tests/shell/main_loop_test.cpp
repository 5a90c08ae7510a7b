// The main loop: one event a pass, the request codes, the start-up paint, the year limits.

#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

constexpr std::string_view kChartArea =
    R"({"op":"box","x1":1,"y1":139,"x2":636,"y2":510,"color":15,"filled":true})";
constexpr std::string_view kClear = R"({"op":"clear")";

class MainLoopTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    startUp();
  }
  void enterBirth(const char* y, const char* m, const char* d) {
    type(forms::box::kBirthYear, y);
    type(forms::box::kBirthMonth, m);
    type(forms::box::kBirthDay, d);
  }
};

TEST_F(MainLoopTest, TheEmptyChartAreaIsPaintedOnceInTheProgramsLife) {
  EXPECT_FALSE(loop.pass());
  EXPECT_EQ(count(kChartArea), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  loop.pass();
  loop.pass();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(program.state.startupPainted);
}

TEST_F(MainLoopTest, ARequestWaitingAtStartIsDrawnBeforeTheStartUpPaint) {
  enterBirth("1990", "5", "15");
  click(forms::main::kShowButton);
  EXPECT_TRUE(loop.pass());  // the chart, at once in the pass that delivered the click
  loop.restart();
  ASSERT_EQ(count(kClear), 1u);
  const size_t chartEnd = log.lines().size();
  EXPECT_FALSE(loop.pass());  // then the start-up paint, over the chart
  ASSERT_EQ(log.lines().size(), chartEnd + 1);
  EXPECT_EQ(log.lines().back(), kChartArea);
}

TEST_F(MainLoopTest, OneEventIsDeliveredPerPass) {
  enterBirth("1990", "5", "15");
  type(forms::box::kDisplayYear, "2024");
  type(forms::box::kDisplayMonth, "11");
  for (int i = 0; i < 3; ++i) click(forms::main::kNextMonthButton);  // 翌月>> three times, quickly
  loop.pass();
  EXPECT_EQ(box(forms::box::kDisplayMonth), "12");
  EXPECT_TRUE(runtime.hasEvent());
  loop.restart();
  loop.pass();
  loop.restart();
  loop.pass();
  // Each step read the boxes the step before wrote.
  EXPECT_EQ(box(forms::box::kDisplayYear), "2025");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "2");
  EXPECT_EQ(count(kClear), 3u);
}

TEST_F(MainLoopTest, TheChartRequestReplacesTheRequestOfTheNextButton) {
  enterBirth("1990", "5", "15");
  type(forms::box::kDisplayYear, "2024");
  type(forms::box::kDisplayMonth, "6");
  program.state.chartRequest = core::ChartRequest::ChosenRecord;  // as the select flow leaves it
  click(forms::main::kNextMonthButton);
  EXPECT_TRUE(loop.pass());
  EXPECT_EQ(program.state.chartRequest, core::ChartRequest::None);
  EXPECT_EQ(box(forms::box::kDisplayMonth), "6");  // the chosen person's chart; the step is lost
  EXPECT_EQ(count(kClear), 1u);
}

TEST_F(MainLoopTest, TheYearLimitsFollowTheEraButtonsOnEveryPass) {
  form->setInputLimit(forms::box::kBirthYear, 9);
  form->setInputLimit(forms::box::kDisplayYear, 9);
  loop.pass();
  EXPECT_EQ(form->inputLimit(forms::box::kBirthYear), 4);
  EXPECT_EQ(form->inputLimit(forms::box::kDisplayYear), 4);

  type(forms::box::kBirthYear, "1990");
  click(forms::eraButton(2));  // 平成: the handler sets the limit at once
  runtime.deliverOldest();
  EXPECT_EQ(form->inputLimit(forms::box::kBirthYear), 2);
  EXPECT_EQ(program.state.birthEra, 2);
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");  // four digits kept; the limit only stops typing

  form->setOn(forms::eraButton(9), true);  // set by the program: no handler, but the next pass
  loop.pass();
  EXPECT_EQ(form->inputLimit(forms::box::kDisplayYear), 2);
}

// Each of the ten buttons, clicked (its handler) and then set by the program (the next pass):
// its own year box takes its digits and its own era code is stored; the other year's are kept.
TEST_F(MainLoopTest, EachEraButtonLimitsItsOwnYearBoxOnly) {
  const struct {
    std::string_view button;
    std::string_view box, otherBox;
    int digits;
    core::EraCode birthEra, displayEra;  // after the click, from the start's 1 and 6
  } cases[] = {
      {forms::eraButton(1), forms::box::kBirthYear, forms::box::kDisplayYear, 4, 1, 6},
      {forms::eraButton(2), forms::box::kBirthYear, forms::box::kDisplayYear, 2, 2, 6},
      {forms::eraButton(3), forms::box::kBirthYear, forms::box::kDisplayYear, 2, 3, 6},
      {forms::eraButton(4), forms::box::kBirthYear, forms::box::kDisplayYear, 2, 4, 6},
      {forms::eraButton(5), forms::box::kBirthYear, forms::box::kDisplayYear, 2, 5, 6},
      {forms::eraButton(6), forms::box::kDisplayYear, forms::box::kBirthYear, 4, 1, 6},
      {forms::eraButton(7), forms::box::kDisplayYear, forms::box::kBirthYear, 2, 1, 7},
      {forms::eraButton(8), forms::box::kDisplayYear, forms::box::kBirthYear, 2, 1, 8},
      {forms::eraButton(9), forms::box::kDisplayYear, forms::box::kBirthYear, 2, 1, 9},
      {forms::eraButton(10), forms::box::kDisplayYear, forms::box::kBirthYear, 2, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    program.state.birthEra = 1;
    program.state.displayEra = 6;
    form->setOn(forms::eraButton(1), true);
    form->setOn(forms::eraButton(6), true);
    form->setInputLimit(forms::box::kBirthYear, 9);
    form->setInputLimit(forms::box::kDisplayYear, 9);
    click(c.button);
    runtime.deliverOldest();
    EXPECT_EQ(form->inputLimit(c.box), c.digits);
    EXPECT_EQ(form->inputLimit(c.otherBox), 9);
    EXPECT_EQ(program.state.birthEra, c.birthEra);
    EXPECT_EQ(program.state.displayEra, c.displayEra);

    form->setInputLimit(c.box, 9);
    loop.pass();
    EXPECT_EQ(form->inputLimit(c.box), c.digits);
    EXPECT_EQ(form->inputLimit(c.otherBox), 4);  // its group's 西暦 is on
  }
}

// The program's switch to 西暦 (the month step, 今月, the select flow) touches its own year's
// buttons only.
TEST_F(MainLoopTest, TheSwitchToTheWesternCalendarKeepsTheOtherYearsEra) {
  click(forms::eraButton(5));
  click(forms::eraButton(9));
  runPasses();
  shell::switchToWestern(program, core::YearField::Birth);
  EXPECT_TRUE(form->isOn(forms::eraButton(1)));
  for (std::string_view off :
       {forms::eraButton(2), forms::eraButton(3), forms::eraButton(4), forms::eraButton(5)})
    EXPECT_FALSE(form->isOn(off));
  EXPECT_TRUE(form->isOn(forms::eraButton(9)));

  click(forms::eraButton(3));
  runPasses();
  shell::switchToWestern(program, core::YearField::Display);
  EXPECT_TRUE(form->isOn(forms::eraButton(6)));
  for (std::string_view off :
       {forms::eraButton(7), forms::eraButton(8), forms::eraButton(9), forms::eraButton(10)})
    EXPECT_FALSE(form->isOn(off));
  EXPECT_TRUE(form->isOn(forms::eraButton(3)));
}

TEST_F(MainLoopTest, HelpOpensTheHelpFileWithoutReadingTheInputs) {
  type(forms::box::kBirthYear, "abc");
  type(forms::box::kDisplayYear, "");
  click(forms::main::kHelpButton);
  EXPECT_TRUE(loop.pass());
  EXPECT_EQ(system.opened, std::vector<std::string>{"/opt/tavimo/tavimo.chm"});
  EXPECT_EQ(box(forms::box::kBirthYear), "abc");
  EXPECT_EQ(count(kClear), 0u);
}

TEST_F(MainLoopTest, ShowPressedTwiceDrawsTwoCharts) {
  enterBirth("1990", "5", "15");
  click(forms::main::kShowButton);
  click(forms::main::kShowButton);
  runPasses();
  EXPECT_EQ(count(kClear), 2u);
}

TEST_F(MainLoopTest, AnIdleLoopEndsWhenTheMainWindowIsClosed) {
  form->close();
  EXPECT_THROW(loop.run(), platform::ProgramEnded);
}

}  // namespace
}  // namespace tavimo::testing
