// The main form's buttons: the month steps, 今月, クリア, 終了, and the error stop.

#include <QApplication>
#include <QClipboard>

#include "shell/main_form_fixture.h"
#include "shell/stops.h"

namespace tavimo::testing {
namespace {

class HandlersTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    startUp();
    loop.pass();
    log = {};
    type("EDIT1", "1990");
    type("EDIT2", "5");
    type("EDIT3", "15");
  }
};

TEST_F(HandlersTest, MonthStepsWrapTheYearAndShowTheWesternCalendar) {
  struct Case {
    const char *era, *year, *month, *button, *wantYear, *wantMonth, *emptied;
  };
  for (auto c : {
           Case{"RADIO6", "2024", "12", "BUTTON3", "2025", "1", nullptr},
           Case{"RADIO6", "2025", "1", "BUTTON2", "2024", "12", nullptr},
           Case{"RADIO7", "36", "12", "BUTTON3", "2025", "1", nullptr},  // 平成36 = 2024
           Case{"RADIO6", "2024", "", "BUTTON3", "2024", "1", nullptr},
           Case{"RADIO6", "2024", "", "BUTTON2", "2024", "-1", "EDIT5"},
           Case{"RADIO6", "2024", "13", "BUTTON2", "2024", "12", nullptr},
           Case{"RADIO6", "2024", "13", "BUTTON3", "2024", "14", "EDIT5"},
           Case{"RADIO6", "1990", "5", "BUTTON2", "1990", "4", "EDIT1"},
       }) {
    SCOPED_TRACE(std::string(c.era) + " " + c.year + "/" + c.month + " " + c.button);
    type("EDIT1", "1990");
    click(c.era);
    type("EDIT4", c.year);
    type("EDIT5", c.month);
    log = {};
    click(c.button);
    runPasses();
    EXPECT_EQ(box("EDIT4"), c.wantYear);
    // A refused month is emptied; otherwise the box shows the stepped month.
    const bool monthRefused = c.emptied && std::string(c.emptied) == "EDIT5";
    EXPECT_EQ(box("EDIT5"), monthRefused ? "" : c.wantMonth);
    if (c.emptied) {
      EXPECT_EQ(box(c.emptied), "");
    }
    EXPECT_TRUE(form->isOn("RADIO6"));
    EXPECT_EQ(program.state.displayEra, 6);
    EXPECT_EQ(form->inputLimit("EDIT4"), 4);
    EXPECT_EQ(count(R"({"op":"clear")"), c.emptied ? 0u : 1u);
  }
}

TEST_F(HandlersTest, ThisMonthSwitchesToTheWesternCalendarAndDraws) {
  click("RADIO10");
  type("EDIT4", "40");
  type("EDIT5", "3");
  runPasses();
  ASSERT_EQ(form->inputLimit("EDIT4"), 2);
  system.date = "2024/06/03";
  click("BUTTON12");
  runPasses();
  EXPECT_TRUE(form->isOn("RADIO6"));
  EXPECT_FALSE(form->isOn("RADIO10"));
  EXPECT_EQ(form->inputLimit("EDIT4"), 4);
  EXPECT_EQ(box("EDIT4"), "2024");
  EXPECT_EQ(box("EDIT5"), "6");
  EXPECT_EQ(box("EDIT1"), "1990");  // the birth boxes are not touched
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);
  EXPECT_FLOAT_EQ(program.state.displayYear, 2024);
}

TEST_F(HandlersTest, ClearAsksThenEmptiesTheSixBoxesAndPaintsItsOwnBox) {
  type("EDIT26", "Name");
  answers = {platform::Answer::Cancel};
  click("BUTTON5");
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "クリア");
  EXPECT_EQ(asked[0].text, "表示されているデータが消えます");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::OkCancel);
  EXPECT_EQ(asked[0].icon, platform::Icon::Information);
  EXPECT_EQ(askedOwner[0], "MAINFORM");
  EXPECT_EQ(box("EDIT1"), "1990");
  EXPECT_TRUE(log.lines().empty());

  answers = {platform::Answer::Ok};
  click("BUTTON5");
  runPasses();
  for (const char* b : {"EDIT1", "EDIT2", "EDIT3", "EDIT4", "EDIT5", "EDIT26"})
    EXPECT_EQ(box(b), "") << b;
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], R"({"op":"clear","color":14})");
  EXPECT_EQ(log.lines()[1],
            R"({"op":"box","x1":1,"y1":139,"x2":639,"y2":510,"color":15,"filled":true})");
  EXPECT_EQ(form->raster().at(639, 510), (platform::Rgb{255, 255, 255}));

  // Pressing 表示 next draws nothing: the birth year box is empty.
  click("BUTTON1");
  runPasses();
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(HandlersTest, ExitAsksAndEndsOnlyOnOk) {
  answers = {platform::Answer::Cancel};
  click("BUTTON4");
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Tavimo  Ver3.2 by Osuvi");
  EXPECT_EQ(asked[0].text, "終了しますか");
  answers = {platform::Answer::Ok};
  click("BUTTON4");
  try {
    runPasses();
    ADD_FAILURE() << "OK should have ended the program";
  } catch (const platform::ProgramEnded& end) {
    EXPECT_EQ(end.ending, platform::Ending::Normal);
  }
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(HandlersTest, AMissingHelpFileReachesTheErrorStop) {
  system.openFails = true;
  click("BUTTON11");
  try {
    runPasses();
    FAIL() << "the help request should have failed";
  } catch (const platform::RuntimeError&) {
    try {
      shell::errorStop(program);
    } catch (const platform::ProgramEnded& end) {
      EXPECT_EQ(end.ending, platform::Ending::AfterError);  // a failure, for scripts to see
    }
  }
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
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
  void press(const char* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    edit(box)->setFocus();
    QTest::keyClick(edit(box), key, modifiers);
    runPasses();
  }
};

TEST_F(KeysTest, PageUpAndPageDownStepTheMonthFromAnyBox) {
  type("EDIT4", "2024");
  type("EDIT5", "12");
  press("EDIT26", Qt::Key_PageDown);
  EXPECT_EQ(box("EDIT4"), "2025");
  EXPECT_EQ(box("EDIT5"), "1");
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);  // the chart of the new month is drawn
  press("EDIT3", Qt::Key_PageUp);
  press("EDIT3", Qt::Key_PageUp);
  EXPECT_EQ(box("EDIT4"), "2024");
  EXPECT_EQ(box("EDIT5"), "11");
  EXPECT_EQ(box("EDIT3"), "15");  // the key typed nothing into the box
}

TEST_F(KeysTest, CtrlCCopiesTheSelectionOrElseTheChart) {
  click("BUTTON1");
  runPasses();
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  edit("EDIT1")->deselect();
  press("EDIT1", Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->image(), form->picture());
  EXPECT_FALSE(clipboard->image().isNull());

  edit("EDIT1")->selectAll();
  press("EDIT1", Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "1990");
  EXPECT_TRUE(clipboard->image().isNull());
}

}  // namespace
}  // namespace tavimo::testing
