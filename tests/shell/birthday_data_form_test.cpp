// The birthday data form driven through its controls: opening, pages, clear, select, close.

#include "shell/birthday_data_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "records/data_file.h"
#include "shell/main_form_fixture.h"
#include "shell/stops.h"

namespace tavimo::testing {
namespace {

const std::string kPath = "/opt/tavimo/tavimo.dat";

std::string fileOf(const core::RecordStore& records) {
  return records::formatDataFile(records);
}

core::RecordStore sampleRecords() {
  core::RecordStore r;
  r[0] = {"山田太郎", "1985", "3", "15"};
  r[1] = {"Hanako", "1990", "05", "1"};
  r[5] = {"B-one", "2000", "2", "29"};
  return r;
}

class BirthdayFormTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    files.put(kPath, fileOf(sampleRecords()));
    startUp();
    loop.pass();
    log = {};
  }
  void open() {
    click("BUTTON10");
    runPasses();
    data = runtime.qtForm("FORM2");
    ASSERT_NE(data, nullptr);
  }
  void clickData(const char* control) {
    QWidget* w = data->control(control);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  void typeData(const char* box, const char* text) {
    auto* e = static_cast<QLineEdit*>(data->control(box));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  std::string fileNow() { return files.disk[kPath].data; }

  platform::qt::QtForm* data = nullptr;
};

TEST_F(BirthdayFormTest, OpensOnPageAWithTheStoredRecords) {
  open();
  EXPECT_TRUE(data->isVisible());
  EXPECT_TRUE(data->isAlwaysOnTop());
  EXPECT_EQ(data->windowTitle(), QString::fromUtf8("Birthday Data"));
  EXPECT_TRUE(data->isOn("RADIO11"));
  EXPECT_TRUE(data->isOn("RADIO16"));
  EXPECT_EQ(data->text("EDIT6"), "山田太郎");
  EXPECT_EQ(data->text("EDIT11"), "1985");
  EXPECT_EQ(data->text("EDIT17"), "05");
  EXPECT_EQ(data->text("EDIT10"), "");
  EXPECT_EQ(data->fontSize("EDIT25"), 18);
  EXPECT_EQ(data->fontSize("TEXT11"), 22);
  EXPECT_TRUE(data->control("TEXT11")->font().italic());
  // The green frame of the page choice and its caption.
  const platform::Rgb green{0, 128, 0};
  EXPECT_EQ(data->raster().at(260, 5), green);
  EXPECT_EQ(data->raster().at(445, 45), green);
  int captionPixels = 0;
  for (int y = 20; y < 37; ++y)
    for (int x = 270; x < 350; ++x) captionPixels += data->raster().at(x, y) == green;
  EXPECT_GT(captionPixels, 100);
  EXPECT_EQ(files.calls.size(), 1u);  // the load only
}

// Installed for everybody: the file beside the program is read-only, so this user's records
// live in the user's data folder, which starts as a copy of it.
TEST_F(MainFormTest, AProgramInstalledForEverybodyKeepsTheUsersRecordsInTheUsersFolder) {
  const std::string userFile = "/home/u/.local/share/tavimo/tavimo.dat";
  const std::string shipped = fileOf(sampleRecords());
  files.put(kPath, shipped);
  files.readOnly.insert(kPath);
  startUp();
  loop.pass();
  EXPECT_EQ(program.birthdays.dataFilePath, userFile);
  EXPECT_TRUE(files.disk.count(userFile) == 0);  // nothing made before it is needed

  click("BUTTON10");
  runPasses();
  platform::qt::QtForm* data = runtime.qtForm("FORM2");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text("EDIT6"), "山田太郎");
  EXPECT_EQ(files.disk[userFile].data, shipped);

  auto* name = static_cast<QLineEdit*>(data->control("EDIT6"));
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Sato");
  QWidget* pageB = data->control("RADIO17");
  QTest::mouseClick(pageB, Qt::LeftButton, {}, QPoint(6, pageB->height() / 2));
  runPasses();
  core::RecordStore changed = sampleRecords();
  changed[0].name = "Sato";
  EXPECT_EQ(files.disk[userFile].data, fileOf(changed));
  EXPECT_EQ(files.disk[kPath].data, shipped);
}

TEST_F(BirthdayFormTest, TheBoxesTakeNoMoreBytesThanTheirFields) {
  open();
  typeData("EDIT11", "19855");
  typeData("EDIT16", "123");
  typeData("EDIT21", "456");
  typeData("EDIT6", "abcdefghijklmno");
  EXPECT_EQ(data->text("EDIT11"), "1985");
  EXPECT_EQ(data->text("EDIT16"), "12");
  EXPECT_EQ(data->text("EDIT21"), "45");
  EXPECT_EQ(data->text("EDIT6"), "abcdefghijklmn");
}

TEST_F(BirthdayFormTest, PageSwitchesSaveTheShownPageAndShowTheOther) {
  open();
  typeData("EDIT7", "Jiro");
  clickData("RADIO17");
  runPasses();
  EXPECT_EQ(data->text("EDIT6"), "B-one");
  EXPECT_EQ(data->text("EDIT21"), "29");
  auto expected = sampleRecords();
  expected[1].name = "Jiro";
  EXPECT_EQ(fileNow(), fileOf(expected));

  const std::string afterFirst = fileNow();
  clickData("RADIO16");
  runPasses();
  EXPECT_EQ(data->text("EDIT7"), "Jiro");
  EXPECT_EQ(fileNow(), afterFirst);

  // The page already shown: its boxes are written, the other page stays as it was.
  typeData("EDIT6", "Taro");
  clickData("RADIO16");
  runPasses();
  expected[0].name = "Taro";
  EXPECT_EQ(fileNow(), fileOf(expected));
}

TEST_F(BirthdayFormTest, PageSwitchesWithoutTypingKeepTheFileByteForByte) {
  // Second codes of characters (纊 as ED 40, ≒ as 87 90), bytes of no character, a name far over
  // the box's limit, and UTF-8 Hangul (ED 95 9C) that reads as another second code.
  const std::string empty = "\"\",\"\",\"\",\"\"\r\n";
  std::string file = "\"\xed\x40\x87\x90\",\"\x81\",\"\xfd\",\"\xed\x95\x9c\"\r\n";
  file += "\"" + std::string(40000, 'N') + "\",\"1\",\"2\",\"3\"\r\n";
  for (int i = 0; i < 8; ++i) file += empty;
  files.put(kPath, file);
  open();
  EXPECT_EQ(data->text("EDIT6"), "纊≒");
  EXPECT_EQ(data->text("EDIT7"), std::string(40000, 'N'));
  clickData("RADIO17");
  runPasses();
  clickData("RADIO16");
  runPasses();
  EXPECT_EQ(fileNow(), file);
}

TEST_F(BirthdayFormTest, AQuoteInTheFileShowsAsTheStandInAndSavesAsIt) {
  const std::string empty = "\"\",\"\",\"\",\"\"\r\n";
  std::string file = "O\"Brien,1985,3,15\r\n";
  for (int i = 0; i < 9; ++i) file += empty;
  files.put(kPath, file);
  open();
  EXPECT_EQ(data->text("EDIT6"), "O'Brien");
  clickData("RADIO17");
  runPasses();
  const std::string saved = "\"O'Brien\",\"1985\",\"3\",\"15\"\r\n";
  EXPECT_EQ(fileNow(), saved + file.substr(file.find("\r\n") + 2));
}

TEST_F(BirthdayFormTest, TheCloseBoxLosesTypingAndBringsBackTheMainForm) {
  open();
  typeData("EDIT6", "Typed");
  const std::string before = fileNow();
  form->hide();
  data->close();
  EXPECT_EQ(runtime.findForm("FORM2"), nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(fileNow(), before);
  open();  // every opening reloads the file
  EXPECT_EQ(data->text("EDIT6"), "山田太郎");
}

TEST_F(BirthdayFormTest, ClearAsksAndEmptiesTheMarkedRowOnly) {
  open();
  clickData("RADIO12");
  answers = {platform::Answer::Cancel};
  clickData("BUTTON8");
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "誕生日データ消去");
  EXPECT_EQ(asked[0].text, "選択したデータを消去しますか?");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::OkCancel);
  EXPECT_EQ(data->text("EDIT7"), "Hanako");
  EXPECT_TRUE(data->isAlwaysOnTop());

  const std::string before = fileNow();
  answers = {platform::Answer::Ok};
  clickData("BUTTON8");
  runPasses();
  for (const char* b : {"EDIT7", "EDIT12", "EDIT17", "EDIT22"}) EXPECT_EQ(data->text(b), "") << b;
  EXPECT_EQ(data->text("EDIT6"), "山田太郎");
  EXPECT_EQ(fileNow(), before);  // the file learns of it at the next save
  EXPECT_FALSE(form->isVisible());

  clickData("RADIO17");
  runPasses();
  auto expected = sampleRecords();
  expected[1] = {};
  EXPECT_EQ(fileNow(), fileOf(expected));
}

// Another copy of the program on the same file saves its rows meanwhile: a page switch keeps
// them, and the boxes show them.
TEST_F(BirthdayFormTest, APageSwitchKeepsAndShowsWhatAnotherCopySavedMeanwhile) {
  open();
  typeData("EDIT7", "Jiro");
  auto theirs = sampleRecords();
  theirs[0].name = "Taro";
  theirs[5].name = "B-two";
  files.put(kPath, fileOf(theirs));
  clickData("RADIO17");
  runPasses();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(data->text("EDIT6"), "B-two");
  auto merged = theirs;
  merged[1].name = "Jiro";
  EXPECT_EQ(fileNow(), fileOf(merged));
  clickData("RADIO16");
  runPasses();
  EXPECT_EQ(data->text("EDIT6"), "Taro");
  EXPECT_EQ(data->text("EDIT7"), "Jiro");
  EXPECT_EQ(fileNow(), fileOf(merged));
}

TEST_F(BirthdayFormTest, WhereBothCopiesChangedARowTheBoxesWinAndOneMessageNamesTheRows) {
  open();
  typeData("EDIT7", "Mine2");
  typeData("EDIT14", "1999");
  auto theirs = sampleRecords();
  theirs[1].name = "Theirs2";
  theirs[3].name = "Theirs4";
  theirs[4].name = "Theirs5";
  files.put(kPath, fileOf(theirs));
  clickData("RADIO16");  // the page shown: its boxes are saved
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(askedOwner[0], "FORM2");
  EXPECT_EQ(asked[0].caption, "誕生日データ保存");
  EXPECT_EQ(asked[0].text,
            "A-2、A-4 のデータは他のウィンドウでも変更されていました。\n"
            "こちらの内容で保存しました。");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(data->text("EDIT7"), "Mine2");
  EXPECT_EQ(data->text("EDIT9"), "");  // A-4 is this copy's, as typed: a year only
  EXPECT_EQ(data->text("EDIT10"), "Theirs5");
  auto merged = theirs;
  merged[1].name = "Mine2";
  merged[3] = {"", "1999", "", ""};
  EXPECT_EQ(fileNow(), fileOf(merged));
}

TEST_F(BirthdayFormTest, SelectChoosesTheRowAsSavedWithAnotherCopysChange) {
  open();
  auto theirs = sampleRecords();
  theirs[0] = {"Other", "1970", "7", "7"};
  files.put(kPath, fileOf(theirs));
  clickData("BUTTON9");
  runPasses();
  EXPECT_EQ(fileNow(), fileOf(theirs));
  EXPECT_EQ(box("EDIT26"), "Other");
  EXPECT_EQ(box("EDIT1"), "1970");
}

// The delete question holds the main form only: a click on the other page's button meanwhile
// waits in the queue and switches the page after the answer, the emptied row saved with it.
TEST_F(BirthdayFormTest, APageClickDuringTheDeleteQuestionRunsAfterTheAnswer) {
  open();
  clickData("RADIO12");
  runtime.setResponder([&](platform::Form*, const platform::MessageBox& box) {
    asked.push_back(box);
    clickData("RADIO17");
    return platform::Answer::Ok;
  });
  clickData("BUTTON8");
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(program.state.shownPage, core::Page::B);
  EXPECT_EQ(data->text("EDIT6"), "B-one");
  auto expected = sampleRecords();
  expected[1] = {};
  EXPECT_EQ(fileNow(), fileOf(expected));
}

// The same with the real message box, which must leave the data form taking clicks.
TEST_F(BirthdayFormTest, TheRealDeleteQuestionLeavesTheDataFormTakingClicks) {
  open();
  clickData("RADIO12");
  runtime.setResponder({});
  QTimer answerer;
  answerer.setInterval(0);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* question = qobject_cast<QMessageBox*>(w);
      if (!question || !question->isVisible()) continue;
      answerer.stop();
      // Through the data form's window, as the window system delivers a click: a widget's own
      // events would pass a modal box.
      QWidget* pageB = data->control("RADIO17");
      const QPoint at = pageB->mapTo(data, QPoint(6, pageB->height() / 2));
      QTest::mouseClick(data->windowHandle(), Qt::LeftButton, {}, at);
      question->button(QMessageBox::Ok)->click();
      return;
    }
  });
  clickData("BUTTON8");
  answerer.start();
  runPasses();
  EXPECT_FALSE(answerer.isActive());
  EXPECT_EQ(program.state.shownPage, core::Page::B);
  EXPECT_EQ(data->text("EDIT6"), "B-one");
  auto expected = sampleRecords();
  expected[1] = {};
  EXPECT_EQ(fileNow(), fileOf(expected));
}

TEST_F(BirthdayFormTest, SelectSavesClosesFillsTheMainFormAndDraws) {
  system.date = "2024/05/03";
  click("RADIO3");  // 昭和 for both years, which the select flow undoes
  click("RADIO8");
  runPasses();
  open();
  clickData("RADIO12");
  typeData("EDIT22", "2");
  clickData("BUTTON9");
  runPasses();
  EXPECT_EQ(runtime.findForm("FORM2"), nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(box("EDIT26"), "Hanako");
  EXPECT_EQ(box("EDIT1"), "1990");
  EXPECT_EQ(box("EDIT2"), "05");
  EXPECT_EQ(box("EDIT3"), "2");
  EXPECT_EQ(box("EDIT4"), "2024");
  EXPECT_EQ(box("EDIT5"), "5");
  EXPECT_TRUE(form->isOn("RADIO1"));
  EXPECT_TRUE(form->isOn("RADIO6"));
  auto expected = sampleRecords();
  expected[1].day = "2";
  EXPECT_EQ(fileNow(), fileOf(expected));
  // The select flow's own white box, then the chosen person's chart.
  ASSERT_GE(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0], R"({"op":"clear","color":14})");
  EXPECT_EQ(log.lines()[1],
            R"({"op":"box","x1":1,"y1":139,"x2":636,"y2":520,"color":15,"filled":true})");
  EXPECT_EQ(log.lines()[2], R"({"op":"clear","color":14})");
  EXPECT_FLOAT_EQ(program.state.birthYear, 1990);
}

TEST_F(BirthdayFormTest, SelectSavesTheBoxesAsTheShownPageWhateverPageButtonIsOnByThen) {
  open();
  typeData("EDIT6", "Edited");
  // 選択・保存, then B before the loop has taken the first click: B's button is on when the
  // select flow runs, but the boxes still show page A.
  clickData("BUTTON9");
  clickData("RADIO17");
  EXPECT_TRUE(data->isOn("RADIO17"));
  runPasses();
  auto expected = sampleRecords();
  expected[0].name = "Edited";
  EXPECT_EQ(fileNow(), fileOf(expected));  // page B as it was
  EXPECT_EQ(box("EDIT26"), "Edited");
}

TEST_F(BirthdayFormTest, ChoosingAnEmptyRowEmptiesTheBoxesAndDrawsNothing) {
  system.date = "2024/10/03";
  open();
  clickData("RADIO15");
  clickData("BUTTON9");
  runPasses();
  for (const char* b : {"EDIT1", "EDIT2", "EDIT3", "EDIT26"}) EXPECT_EQ(box(b), "") << b;
  EXPECT_EQ(box("EDIT5"), "10");
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);  // the select flow's clear, no chart
}

TEST_F(BirthdayFormTest, ShowBirthdayDataAgainBringsTheOpenFormForward) {
  open();
  click("BUTTON10");
  EXPECT_NO_THROW(runPasses());
  EXPECT_EQ(runtime.qtForm("FORM2"), data);
}

TEST_F(BirthdayFormTest, AFileErrorReachesTheErrorStopWithTheFormNoLongerOnTop) {
  open();
  files.failing = FileStep::Rename;
  const std::string before = fileNow();
  bool onTopAtMessage = true;
  runtime.setResponder([&](platform::Form*, const platform::MessageBox& box) {
    asked.push_back(box);
    onTopAtMessage = runtime.findForm("FORM2")->isAlwaysOnTop();
    return platform::Answer::Ok;
  });
  clickData("RADIO17");
  EXPECT_THROW(runPasses(), platform::RuntimeError);
  EXPECT_EQ(fileNow(), before);
  EXPECT_THROW(shell::errorStop(program), platform::ProgramEnded);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "エラー発生");
  EXPECT_FALSE(onTopAtMessage);
}

TEST_F(BirthdayFormTest, AMissingOrShortFileFailsTheOpening) {
  files.disk.erase(kPath);
  click("BUTTON10");
  EXPECT_THROW(runPasses(), platform::RuntimeError);
  EXPECT_TRUE(files.disk.find(kPath) == files.disk.end());  // the load never creates it

  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "\"\",\"\",\"\",\"\"\r\n";
  files.put(kPath, nine);
  program.runtime.closeForm(*runtime.findForm("FORM2"));
  click("BUTTON10");
  EXPECT_THROW(runPasses(), platform::RuntimeError);
}

}  // namespace
}  // namespace tavimo::testing
