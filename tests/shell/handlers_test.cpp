// The main form's buttons: the month steps, 今月, クリア, 終了, and the error stop.

#include <QApplication>
#include <QClipboard>

#include "forms/forms.h"
#include "shell/error_stop.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

// Drives the started main form as a user would: text goes into the boxes, clicks and keys are
// sent, and runPasses() then lets the handlers run, so whatever a handler throws comes out of
// runPasses(). Results are read from four places: the form's boxes and radio buttons,
// program.state, the drawing log and the message boxes collected in asked. KeysTest adds an active
// window and key presses to the same starting point.
class HandlersTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    startUp();
    loop.pass();
    // Startup may have drawn already; with the log emptied here, a test's counts cover only what
    // happens after this point, including the typing below.
    log = {};
    type(forms::box::kBirthYear, "1990");
    type(forms::box::kBirthMonth, "5");
    type(forms::box::kBirthDay, "15");
  }
};

TEST_F(HandlersTest, MonthStepsWrapTheYearAndShowTheWesternCalendar) {
  struct Case {
    std::string_view era;
    const char *year, *month;
    std::string_view button;
    const char *wantYear, *wantMonth;
    std::string_view emptied;  // empty: none
  };
  // An empty month steps as 0, so next gives 1 and is drawn, while previous gives -1 and is
  // refused. From 13, previous lands on 12 and is accepted, but next gives 14 and is refused
  // without wrapping. In the last case 1990/4 is a valid month but lies before the birth in
  // 1990/5, so the birth year box is the one emptied.
  for (auto c : {
           Case{forms::eraButton(6), "2024", "12", forms::main::kNextMonthButton, "2025", "1", {}},
           Case{forms::eraButton(6),
                "2025",
                "1",
                forms::main::kPreviousMonthButton,
                "2024",
                "12",
                {}},
           Case{forms::eraButton(7),
                "36",
                "12",
                forms::main::kNextMonthButton,
                "2025",
                "1",
                {}},  // 平成36 = 2024
           Case{forms::eraButton(6), "2024", "", forms::main::kNextMonthButton, "2024", "1", {}},
           Case{forms::eraButton(6), "2024", "", forms::main::kPreviousMonthButton, "2024", "-1",
                forms::box::kDisplayMonth},
           Case{forms::eraButton(6),
                "2024",
                "13",
                forms::main::kPreviousMonthButton,
                "2024",
                "12",
                {}},
           Case{forms::eraButton(6), "2024", "13", forms::main::kNextMonthButton, "2024", "14",
                forms::box::kDisplayMonth},
           Case{forms::eraButton(6), "1990", "5", forms::main::kPreviousMonthButton, "1990", "4",
                forms::box::kBirthYear},
       }) {
    SCOPED_TRACE(std::string(c.era) + " " + c.year + "/" + c.month + " " + std::string(c.button));
    // Typed again for each case because a refusal can empty this box, and without a birth year the
    // next case would draw nothing.
    type(forms::box::kBirthYear, "1990");
    // The era is chosen before the year is typed, so that the year is entered under the calendar
    // it is counted in.
    click(c.era);
    type(forms::box::kDisplayYear, c.year);
    type(forms::box::kDisplayMonth, c.month);
    log = {};
    click(c.button);
    runPasses();
    EXPECT_EQ(box(forms::box::kDisplayYear), c.wantYear);
    // A refused month is emptied; otherwise the box shows the stepped month.
    const bool monthRefused = c.emptied == forms::box::kDisplayMonth;
    // For a refused month, wantMonth (-1 or 14) only records the value that was stepped to; the
    // box itself must be empty.
    EXPECT_EQ(box(forms::box::kDisplayMonth), monthRefused ? "" : c.wantMonth);
    if (!c.emptied.empty()) {
      EXPECT_EQ(box(c.emptied), "");
    }
    // These hold for refused steps as well: the switch to era 6 and its four-digit limit does not
    // depend on the chart being drawn.
    EXPECT_TRUE(form->isOn(forms::eraButton(6)));
    EXPECT_EQ(program.state.displayEra, 6);
    EXPECT_EQ(form->inputLimit(forms::box::kDisplayYear), 4);
    // An accepted step clears the picture exactly once, though it changes both year and month
    // boxes; a refused one stops before the clear.
    EXPECT_EQ(count(R"({"op":"clear")"), c.emptied.empty() ? 1u : 0u);
  }
}

TEST_F(HandlersTest, ThisMonthSwitchesToTheWesternCalendarAndDraws) {
  click(forms::eraButton(10));
  type(forms::box::kDisplayYear, "40");
  type(forms::box::kDisplayMonth, "3");
  runPasses();
  // Makes sure the two-digit limit is really in force first, so that the limit of 4 below proves a
  // change.
  ASSERT_EQ(form->inputLimit(forms::box::kDisplayYear), 2);
  // The date is changed after startup, so the button has to read it when pressed. 2024/06/03 must
  // give month "6", without the leading zero.
  system.date = "2024/06/03";
  click(forms::main::kThisMonthButton);
  runPasses();
  EXPECT_TRUE(form->isOn(forms::eraButton(6)));
  EXPECT_FALSE(form->isOn(forms::eraButton(10)));
  EXPECT_EQ(form->inputLimit(forms::box::kDisplayYear), 4);
  EXPECT_EQ(box(forms::box::kDisplayYear), "2024");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "6");
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");  // the birth boxes are not touched
  // The log was not emptied in this test, so the single clear also shows that choosing the era and
  // typing the boxes drew nothing.
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);
  EXPECT_FLOAT_EQ(program.state.displayYear, 2024);
}

TEST_F(HandlersTest, ClearAsksThenEmptiesTheSixBoxesAndPaintsItsOwnBox) {
  type(forms::box::kName, "Name");
  answers = {platform::Answer::Cancel};
  click(forms::main::kClearButton);
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "クリア");
  EXPECT_EQ(asked[0].text, "表示されているデータが消えます");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::OkCancel);
  EXPECT_EQ(asked[0].icon, platform::Icon::Information);
  EXPECT_EQ(askedOwner[0], forms::kMainFormName);
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");
  // After Cancel neither the boxes nor the picture may change, so the log is still empty.
  EXPECT_TRUE(log.lines().empty());

  answers = {platform::Answer::Ok};
  click(forms::main::kClearButton);
  runPasses();
  for (std::string_view b :
       {forms::box::kBirthYear, forms::box::kBirthMonth, forms::box::kBirthDay,
        forms::box::kDisplayYear, forms::box::kDisplayMonth, forms::box::kName})
    EXPECT_EQ(box(b), "") << b;
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], R"({"op":"clear","color":14})");
  EXPECT_EQ(log.lines()[1],
            R"({"op":"box","x1":1,"y1":139,"x2":639,"y2":510,"color":15,"filled":true})");
  // The pixel at the box's x2, y2 is itself painted: the far corner belongs to the filled area,
  // and color 15 comes out as white.
  EXPECT_EQ(form->raster().at(639, 510), (platform::Rgb{255, 255, 255}));

  // Pressing 表示 next draws nothing: the birth year box is empty.
  click(forms::main::kShowButton);
  runPasses();
  // Still the two lines of the clear, as the log has not been emptied since.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(HandlersTest, ExitAsksAndEndsOnlyOnOk) {
  answers = {platform::Answer::Cancel};
  click(forms::main::kExitButton);
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Tavimo  Ver3.2 by Osuvi");
  EXPECT_EQ(asked[0].text, "終了しますか");
  answers = {platform::Answer::Ok};
  click(forms::main::kExitButton);
  // The end of the program arrives as an exception out of runPasses(). Reaching the next statement
  // means that OK did not end it; ADD_FAILURE records that and still lets the count below be
  // checked.
  try {
    runPasses();
    ADD_FAILURE() << "OK should have ended the program";
  } catch (const platform::ProgramEnded& end) {
    EXPECT_EQ(end.ending, platform::Ending::Normal);
  }
  // One question for each press, so the Cancel before was not remembered as an answer.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(HandlersTest, AMissingHelpFileReachesTheErrorStop) {
  system.openFails = true;
  click(forms::main::kHelpButton);
  try {
    runPasses();
    FAIL() << "the help request should have failed";
  } catch (const platform::RuntimeError&) {
    // The test takes the place of the program's outer level here: it catches the failed request
    // and hands over to the error stop, which shows its box and then ends the program by throwing.
    try {
      shell::errorStop(program);
    } catch (const platform::ProgramEnded& end) {
      EXPECT_EQ(end.ending, platform::Ending::AfterError);  // a failure, for scripts to see
    }
  }
  // Only the error stop's own box: the failed help request showed none before it.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "エラー発生");
  EXPECT_EQ(asked[0].text, "記録メディアがライトプロテクトされている等エラー、終了します。");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(asked[0].icon, platform::Icon::Stop);
}

// The keys of a window the hands stay on: PageUp and PageDown step the month from any box, as
// <<前月 and 翌月>> do, and Ctrl+C copies a box's selection, or the chart when there is none.
class KeysTest : public HandlersTest {
 protected:
  void SetUp() override {
    HandlersTest::SetUp();
    // Keyboard focus needs an active window, and activation is asynchronous, so the wait must
    // succeed before any key is sent. A failed ASSERT in SetUp keeps the test body from running.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
  // Gives the named box the focus and sends it the key, then runs the passes so that the effects
  // can be checked on return. The parameter hides the fixture's box() inside this method.
  void press(std::string_view box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    edit(box)->setFocus();
    QTest::keyClick(edit(box), key, modifiers);
    runPasses();
  }
};

TEST_F(KeysTest, PageUpAndPageDownStepTheMonthFromAnyBox) {
  type(forms::box::kDisplayYear, "2024");
  type(forms::box::kDisplayMonth, "12");
  press(forms::box::kName, Qt::Key_PageDown);
  EXPECT_EQ(box(forms::box::kDisplayYear), "2025");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "1");
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);  // the chart of the new month is drawn
  // Two steps back from 2025/1 go through 2024/12 to 2024/11, crossing the year's end in the other
  // direction.
  press(forms::box::kBirthDay, Qt::Key_PageUp);
  press(forms::box::kBirthDay, Qt::Key_PageUp);
  EXPECT_EQ(box(forms::box::kDisplayYear), "2024");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "11");
  EXPECT_EQ(box(forms::box::kBirthDay), "15");  // the key typed nothing into the box
}

// The buttons' keys run the buttons' flows from any box: Alt+T the current month, Alt+C the
// clear question, Ctrl+Q the exit question, Alt+V the chart, Alt and Ctrl with a digit the eras.
TEST_F(KeysTest, TheButtonsKeysRunTheirFlows) {
  // A month other than the current one, so that 2024/3, which comes from the fixture's date, can
  // only be the work of Alt+T.
  type(forms::box::kDisplayYear, "2020");
  type(forms::box::kDisplayMonth, "1");
  press(forms::box::kBirthDay, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(box(forms::box::kDisplayYear), "2024");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "3");
  EXPECT_EQ(box(forms::box::kBirthDay), "15");

  press(forms::box::kBirthYear, Qt::Key_C, Qt::AltModifier);  // answered Cancel
  // This must be answered Cancel too, since OK would throw ProgramEnded out of press().
  press(forms::box::kBirthYear, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "表示されているデータが消えます");
  EXPECT_EQ(asked[1].text, "終了しますか");
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");

  // 平成 2 is 1990; the display year in 平成 too.
  press(forms::box::kBirthYear, Qt::Key_2, Qt::AltModifier);
  // Alt with the digit sets the birth era and Ctrl the display era. Both are set before the years
  // are typed: 2 becomes 1988 + 2 = 1990 and 6 becomes 1988 + 6 = 1994.
  press(forms::box::kBirthYear, Qt::Key_2, Qt::ControlModifier);
  type(forms::box::kBirthYear, "2");
  type(forms::box::kDisplayYear, "6");
  type(forms::box::kDisplayMonth, "6");
  // Alt+T has already drawn a chart, which would otherwise be counted below.
  log = {};
  press(forms::box::kName, Qt::Key_V, Qt::AltModifier);
  EXPECT_FLOAT_EQ(program.state.birthYear, 1990);
  EXPECT_FLOAT_EQ(program.state.displayYear, 1994);
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);
}

TEST_F(KeysTest, CtrlCCopiesTheSelectionOrElseTheChart) {
  click(forms::main::kShowButton);
  runPasses();
  QClipboard* clipboard = QApplication::clipboard();
  // Emptied so that nothing left on the clipboard can pass for the copy.
  clipboard->clear();
  edit(forms::box::kBirthYear)->deselect();
  press(forms::box::kBirthYear, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->image(), form->captionedPicture());  // the chart, saying whose
  // Two null images compare equal, so the comparison above proves a copy only together with this
  // check.
  EXPECT_FALSE(clipboard->image().isNull());

  edit(forms::box::kBirthYear)->selectAll();
  press(forms::box::kBirthYear, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "1990");
  // Copying the text replaces the whole clipboard content, so the chart from the first copy must
  // be gone.
  EXPECT_TRUE(clipboard->image().isNull());
}

}  // namespace
}  // namespace tavimo::testing
