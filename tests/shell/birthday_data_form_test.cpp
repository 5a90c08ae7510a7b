// The birthday data form driven through its controls: opening, pages, clear, select, close.

#include "shell/birthday_data_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "forms/forms.h"
#include "records/data_file.h"
#include "shell/error_stop.h"
#include "shell/main_form_fixture.h"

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
    click(forms::main::kBirthdayDataButton);
    runPasses();
    data = runtime.qtForm(forms::kBirthdayFormName);
    ASSERT_NE(data, nullptr);
  }
  void clickData(std::string_view control) {
    QWidget* w = data->control(control);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  void typeData(std::string_view box, const char* text) {
    auto* e = static_cast<QLineEdit*>(data->control(box));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  std::string fileNow() { return files.disk[kPath].data; }
  static void activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  platform::qt::QtForm* data = nullptr;
};

TEST_F(BirthdayFormTest, OpensOnPageAWithTheStoredRecords) {
  open();
  EXPECT_TRUE(data->isVisible());
  EXPECT_TRUE(data->isAlwaysOnTop());
  EXPECT_EQ(data->windowTitle(), QString::fromUtf8("Birthday Data"));
  EXPECT_TRUE(data->isOn(forms::data::row(0).mark));
  EXPECT_TRUE(data->isOn(forms::data::kPageA));
  EXPECT_EQ(data->text(forms::data::row(0).name), "山田太郎");
  EXPECT_EQ(data->text(forms::data::row(0).year), "1985");
  EXPECT_EQ(data->text(forms::data::row(1).month), "05");
  EXPECT_EQ(data->text(forms::data::row(4).name), "");
  EXPECT_EQ(data->fontSize(forms::data::row(4).day), 18);
  EXPECT_EQ(data->fontSize(forms::data::kTitle), 22);
  EXPECT_TRUE(data->control(forms::data::kTitle)->font().italic());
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

  click(forms::main::kBirthdayDataButton);
  runPasses();
  platform::qt::QtForm* data = runtime.qtForm(forms::kBirthdayFormName);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(forms::data::row(0).name), "山田太郎");
  EXPECT_EQ(files.disk[userFile].data, shipped);

  auto* name = static_cast<QLineEdit*>(data->control(forms::data::row(0).name));
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Sato");
  QWidget* pageB = data->control(forms::data::kPageB);
  QTest::mouseClick(pageB, Qt::LeftButton, {}, QPoint(6, pageB->height() / 2));
  runPasses();
  core::RecordStore changed = sampleRecords();
  changed[0].name = "Sato";
  EXPECT_EQ(files.disk[userFile].data, fileOf(changed));
  EXPECT_EQ(files.disk[kPath].data, shipped);
}

TEST_F(BirthdayFormTest, TheBoxesTakeNoMoreBytesThanTheirFields) {
  open();
  typeData(forms::data::row(0).year, "19855");
  typeData(forms::data::row(0).month, "123");
  typeData(forms::data::row(0).day, "456");
  typeData(forms::data::row(0).name, "abcdefghijklmno");
  EXPECT_EQ(data->text(forms::data::row(0).year), "1985");
  EXPECT_EQ(data->text(forms::data::row(0).month), "12");
  EXPECT_EQ(data->text(forms::data::row(0).day), "45");
  EXPECT_EQ(data->text(forms::data::row(0).name), "abcdefghijklmn");
}

TEST_F(BirthdayFormTest, PageSwitchesSaveTheShownPageAndShowTheOther) {
  open();
  typeData(forms::data::row(1).name, "Jiro");
  clickData(forms::data::kPageB);
  runPasses();
  EXPECT_EQ(data->text(forms::data::row(0).name), "B-one");
  EXPECT_EQ(data->text(forms::data::row(0).day), "29");
  auto expected = sampleRecords();
  expected[1].name = "Jiro";
  EXPECT_EQ(fileNow(), fileOf(expected));

  const std::string afterFirst = fileNow();
  clickData(forms::data::kPageA);
  runPasses();
  EXPECT_EQ(data->text(forms::data::row(1).name), "Jiro");
  EXPECT_EQ(fileNow(), afterFirst);

  // The page already shown: its boxes are written, the other page stays as it was.
  typeData(forms::data::row(0).name, "Taro");
  clickData(forms::data::kPageA);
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
  EXPECT_EQ(data->text(forms::data::row(0).name), "纊≒");
  EXPECT_EQ(data->text(forms::data::row(1).name), std::string(40000, 'N'));
  clickData(forms::data::kPageB);
  runPasses();
  clickData(forms::data::kPageA);
  runPasses();
  EXPECT_EQ(fileNow(), file);
}

TEST_F(BirthdayFormTest, AQuoteInTheFileShowsAsTheStandInAndSavesAsIt) {
  const std::string empty = "\"\",\"\",\"\",\"\"\r\n";
  std::string file = "O\"Brien,1985,3,15\r\n";
  for (int i = 0; i < 9; ++i) file += empty;
  files.put(kPath, file);
  open();
  EXPECT_EQ(data->text(forms::data::row(0).name), "O'Brien");
  clickData(forms::data::kPageB);
  runPasses();
  const std::string saved = "\"O'Brien\",\"1985\",\"3\",\"15\"\r\n";
  EXPECT_EQ(fileNow(), saved + file.substr(file.find("\r\n") + 2));
}

TEST_F(BirthdayFormTest, TheCloseBoxLosesTypingAndBringsBackTheMainForm) {
  open();
  typeData(forms::data::row(0).name, "Typed");
  const std::string before = fileNow();
  form->hide();
  data->close();
  EXPECT_EQ(runtime.findForm(forms::kBirthdayFormName), nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(fileNow(), before);
  open();  // every opening reloads the file
  EXPECT_EQ(data->text(forms::data::row(0).name), "山田太郎");
}

TEST_F(BirthdayFormTest, ClearAsksAndEmptiesTheMarkedRowOnly) {
  open();
  clickData(forms::data::row(1).mark);
  answers = {platform::Answer::Cancel};
  clickData(forms::data::kClearButton);
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "誕生日データ消去");
  EXPECT_EQ(asked[0].text, "選択したデータを消去しますか?");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::OkCancel);
  EXPECT_EQ(data->text(forms::data::row(1).name), "Hanako");
  EXPECT_TRUE(data->isAlwaysOnTop());

  const std::string before = fileNow();
  answers = {platform::Answer::Ok};
  clickData(forms::data::kClearButton);
  runPasses();
  for (std::string_view b : {forms::data::row(1).name, forms::data::row(1).year,
                             forms::data::row(1).month, forms::data::row(1).day})
    EXPECT_EQ(data->text(b), "") << b;
  EXPECT_EQ(data->text(forms::data::row(0).name), "山田太郎");
  EXPECT_EQ(fileNow(), before);  // the file learns of it at the next save
  EXPECT_FALSE(form->isVisible());

  clickData(forms::data::kPageB);
  runPasses();
  auto expected = sampleRecords();
  expected[1] = {};
  EXPECT_EQ(fileNow(), fileOf(expected));
}

// Another copy of the program on the same file saves its rows meanwhile: a page switch keeps
// them, and the boxes show them.
TEST_F(BirthdayFormTest, APageSwitchKeepsAndShowsWhatAnotherCopySavedMeanwhile) {
  open();
  typeData(forms::data::row(1).name, "Jiro");
  auto theirs = sampleRecords();
  theirs[0].name = "Taro";
  theirs[5].name = "B-two";
  files.put(kPath, fileOf(theirs));
  clickData(forms::data::kPageB);
  runPasses();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(data->text(forms::data::row(0).name), "B-two");
  auto merged = theirs;
  merged[1].name = "Jiro";
  EXPECT_EQ(fileNow(), fileOf(merged));
  clickData(forms::data::kPageA);
  runPasses();
  EXPECT_EQ(data->text(forms::data::row(0).name), "Taro");
  EXPECT_EQ(data->text(forms::data::row(1).name), "Jiro");
  EXPECT_EQ(fileNow(), fileOf(merged));
}

TEST_F(BirthdayFormTest, WhereBothCopiesChangedARowTheBoxesWinAndOneMessageNamesTheRows) {
  open();
  typeData(forms::data::row(1).name, "Mine2");
  typeData(forms::data::row(3).year, "1999");
  auto theirs = sampleRecords();
  theirs[1].name = "Theirs2";
  theirs[3].name = "Theirs4";
  theirs[4].name = "Theirs5";
  files.put(kPath, fileOf(theirs));
  clickData(forms::data::kPageA);  // the page shown: its boxes are saved
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(askedOwner[0], forms::kBirthdayFormName);
  EXPECT_EQ(asked[0].caption, "誕生日データ保存");
  EXPECT_EQ(asked[0].text,
            "A-2、A-4 のデータは他のウィンドウでも変更されていました。\n"
            "こちらの内容で保存しました。");
  EXPECT_EQ(asked[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(data->text(forms::data::row(1).name), "Mine2");
  EXPECT_EQ(data->text(forms::data::row(3).name), "");  // A-4 is this copy's, as typed: a year only
  EXPECT_EQ(data->text(forms::data::row(4).name), "Theirs5");
  auto merged = theirs;
  merged[1].name = "Mine2";
  merged[3] = {"", "1999", "", ""};
  EXPECT_EQ(fileNow(), fileOf(merged));
}

// Another copy that had the file open too changes the row this copy saved, without seeing this
// copy's version: that copy is told at its save, and this one at its next page switch, or at its
// next opening of the form.
TEST_F(BirthdayFormTest, TheCopyWhoseRowGaveWayIsToldAtItsNextSaveOrOpening) {
  for (const bool reopen : {false, true}) {
    files.put(kPath, fileOf(sampleRecords()));
    program.birthdays = {};
    program.birthdays.dataFilePath = kPath;
    asked.clear();
    open();
    records::LoadedRecords other;
    other.dataFilePath = kPath;
    records::loadAllRecords(other, files);
    typeData(forms::data::row(1).name, "Mine2");
    clickData(forms::data::kPageA);
    runPasses();
    ASSERT_TRUE(asked.empty());
    other.records[1].name = "Theirs2";
    ASSERT_EQ(records::saveAllRecords(other, files), std::vector<std::size_t>{1});

    if (reopen) {
      program.runtime.closeForm(*runtime.findForm(forms::kBirthdayFormName));
      open();
    } else {
      clickData(forms::data::kPageA);
      runPasses();
    }
    ASSERT_EQ(asked.size(), 1u) << reopen;
    EXPECT_EQ(askedOwner[0], forms::kBirthdayFormName);
    EXPECT_EQ(asked[0].caption, "誕生日データ保存");
    EXPECT_EQ(asked[0].text,
              "A-2 のデータは他のウィンドウでも変更されていました。\n"
              "他のウィンドウの内容で保存されています。");
    EXPECT_EQ(asked[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(data->text(forms::data::row(1).name), "Theirs2") << reopen;
    // Told once.
    clickData(forms::data::kPageA);
    runPasses();
    EXPECT_EQ(asked.size(), 1u) << reopen;
    program.runtime.closeForm(*runtime.findForm(forms::kBirthdayFormName));
  }
}

TEST_F(BirthdayFormTest, SelectChoosesTheRowAsSavedWithAnotherCopysChange) {
  open();
  auto theirs = sampleRecords();
  theirs[0] = {"Other", "1970", "7", "7"};
  files.put(kPath, fileOf(theirs));
  clickData(forms::data::kSelectSaveButton);
  runPasses();
  EXPECT_EQ(fileNow(), fileOf(theirs));
  EXPECT_EQ(box(forms::box::kName), "Other");
  EXPECT_EQ(box(forms::box::kBirthYear), "1970");
}

// The delete question holds the main form only: a click on the other page's button meanwhile
// waits in the queue and switches the page after the answer, the emptied row saved with it.
TEST_F(BirthdayFormTest, APageClickDuringTheDeleteQuestionRunsAfterTheAnswer) {
  open();
  clickData(forms::data::row(1).mark);
  runtime.setResponder([&](platform::Form*, const platform::MessageBox& box) {
    asked.push_back(box);
    clickData(forms::data::kPageB);
    return platform::Answer::Ok;
  });
  clickData(forms::data::kClearButton);
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(program.state.shownPage, core::Page::B);
  EXPECT_EQ(data->text(forms::data::row(0).name), "B-one");
  auto expected = sampleRecords();
  expected[1] = {};
  EXPECT_EQ(fileNow(), fileOf(expected));
}

// The same with the real message box, which must leave the data form taking clicks.
TEST_F(BirthdayFormTest, TheRealDeleteQuestionLeavesTheDataFormTakingClicks) {
  open();
  clickData(forms::data::row(1).mark);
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
      QWidget* pageB = data->control(forms::data::kPageB);
      const QPoint at = pageB->mapTo(data, QPoint(6, pageB->height() / 2));
      QTest::mouseClick(data->windowHandle(), Qt::LeftButton, {}, at);
      question->button(QMessageBox::Ok)->click();
      return;
    }
  });
  clickData(forms::data::kClearButton);
  answerer.start();
  runPasses();
  EXPECT_FALSE(answerer.isActive());
  EXPECT_EQ(program.state.shownPage, core::Page::B);
  EXPECT_EQ(data->text(forms::data::row(0).name), "B-one");
  auto expected = sampleRecords();
  expected[1] = {};
  EXPECT_EQ(fileNow(), fileOf(expected));
}

TEST_F(BirthdayFormTest, SelectSavesClosesFillsTheMainFormAndDraws) {
  system.date = "2024/05/03";
  click(forms::eraButton(3));  // 昭和 for both years, which the select flow undoes
  click(forms::eraButton(8));
  runPasses();
  open();
  clickData(forms::data::row(1).mark);
  typeData(forms::data::row(1).day, "2");
  clickData(forms::data::kSelectSaveButton);
  runPasses();
  EXPECT_EQ(runtime.findForm(forms::kBirthdayFormName), nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(box(forms::box::kName), "Hanako");
  EXPECT_EQ(box(forms::box::kBirthYear), "1990");
  EXPECT_EQ(box(forms::box::kBirthMonth), "05");
  EXPECT_EQ(box(forms::box::kBirthDay), "2");
  EXPECT_EQ(box(forms::box::kDisplayYear), "2024");
  EXPECT_EQ(box(forms::box::kDisplayMonth), "5");
  EXPECT_TRUE(form->isOn(forms::eraButton(1)));
  EXPECT_TRUE(form->isOn(forms::eraButton(6)));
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

// The keyboard alone: Alt+D opens the form, Down marks the second row, Alt+B and Alt+A switch
// the pages (saving as the clicks do), Alt+S chooses the row: the main form draws its chart.
TEST_F(BirthdayFormTest, TheKeyboardAloneOpensTheFormMovesTheMarkAndChoosesARow) {
  system.date = "2024/05/03";
  activate(form);  // a window's keys work while it is the active one
  QWidget* mainBox = form->control(forms::box::kBirthYear);
  mainBox->setFocus();
  QTest::keyClick(mainBox, Qt::Key_D, Qt::AltModifier);
  runPasses();
  data = runtime.qtForm(forms::kBirthdayFormName);
  ASSERT_NE(data, nullptr);
  activate(data);
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != data) w = data->control(forms::data::row(0).name);
    w->setFocus();
    QTest::keyClick(w, key, modifiers);
    runPasses();
  };
  typeData(forms::data::row(1).day, "2");
  press(Qt::Key_Down);
  EXPECT_TRUE(data->isOn(forms::data::row(1).mark));
  press(Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(data->text(forms::data::row(0).name), "B-one");
  auto expected = sampleRecords();
  expected[1].day = "2";
  EXPECT_EQ(fileNow(), fileOf(expected));
  press(Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(data->text(forms::data::row(1).day), "2");
  press(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(runtime.findForm(forms::kBirthdayFormName), nullptr);
  EXPECT_EQ(box(forms::box::kName), "Hanako");
  EXPECT_EQ(box(forms::box::kBirthDay), "2");
  EXPECT_FLOAT_EQ(program.state.birthYear, 1990);
  EXPECT_GE(count(R"({"op":"clear")"), 2u);  // the select flow's, then the chart's
}

// Esc, from a box, is the close box: the typing is lost, nothing is saved, the main form shows;
// Alt+C asks the delete question as クリア does.
TEST_F(BirthdayFormTest, EscClosesWithoutSavingAndAltCAsksBeforeDeleting) {
  open();
  activate(data);
  QWidget* name = data->control(forms::data::row(0).name);
  answers = {platform::Answer::Cancel};
  name->setFocus();
  QTest::keyClick(name, Qt::Key_C, Qt::AltModifier);
  runPasses();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "誕生日データ消去");
  EXPECT_EQ(data->text(forms::data::row(0).name), "山田太郎");

  typeData(forms::data::row(0).name, "Typed");
  const std::string before = fileNow();
  form->hide();
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Escape);
  runPasses();
  EXPECT_EQ(runtime.findForm(forms::kBirthdayFormName), nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(fileNow(), before);
}

TEST_F(BirthdayFormTest, SelectSavesTheBoxesAsTheShownPageWhateverPageButtonIsOnByThen) {
  open();
  typeData(forms::data::row(0).name, "Edited");
  // 選択・保存, then B before the loop has taken the first click: B's button is on when the
  // select flow runs, but the boxes still show page A.
  clickData(forms::data::kSelectSaveButton);
  clickData(forms::data::kPageB);
  EXPECT_TRUE(data->isOn(forms::data::kPageB));
  runPasses();
  auto expected = sampleRecords();
  expected[0].name = "Edited";
  EXPECT_EQ(fileNow(), fileOf(expected));  // page B as it was
  EXPECT_EQ(box(forms::box::kName), "Edited");
}

TEST_F(BirthdayFormTest, ChoosingAnEmptyRowEmptiesTheBoxesAndDrawsNothing) {
  system.date = "2024/10/03";
  open();
  clickData(forms::data::row(4).mark);
  clickData(forms::data::kSelectSaveButton);
  runPasses();
  for (std::string_view b :
       {forms::box::kBirthYear, forms::box::kBirthMonth, forms::box::kBirthDay, forms::box::kName})
    EXPECT_EQ(box(b), "") << b;
  EXPECT_EQ(box(forms::box::kDisplayMonth), "10");
  EXPECT_EQ(count(R"({"op":"clear")"), 1u);  // the select flow's clear, no chart
}

TEST_F(BirthdayFormTest, ShowBirthdayDataAgainBringsTheOpenFormForward) {
  open();
  click(forms::main::kBirthdayDataButton);
  EXPECT_NO_THROW(runPasses());
  EXPECT_EQ(runtime.qtForm(forms::kBirthdayFormName), data);
}

TEST_F(BirthdayFormTest, AFileErrorReachesTheErrorStopWithTheFormNoLongerOnTop) {
  open();
  files.failing = FileStep::Rename;
  const std::string before = fileNow();
  bool onTopAtMessage = true;
  runtime.setResponder([&](platform::Form*, const platform::MessageBox& box) {
    asked.push_back(box);
    onTopAtMessage = runtime.findForm(forms::kBirthdayFormName)->isAlwaysOnTop();
    return platform::Answer::Ok;
  });
  clickData(forms::data::kPageB);
  EXPECT_THROW(runPasses(), platform::RuntimeError);
  EXPECT_EQ(fileNow(), before);
  EXPECT_THROW(shell::errorStop(program), platform::ProgramEnded);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "エラー発生");
  EXPECT_FALSE(onTopAtMessage);
}

// A link of another user's on the way to the data file: the error stop, and one line on standard
// error naming the link and its owner.
TEST(StopCause, ARefusedLinkIsNamedWithItsOwnerAndNothingElseIs) {
  const auto written = [](const std::exception& e) {
    std::FILE* out = std::tmpfile();
    shell::reportStopCause(e, out);
    std::rewind(out);
    char line[512] = {};
    const std::size_t n = std::fread(line, 1, sizeof line - 1, out);
    std::fclose(out);
    return std::string(line, n);
  };
  EXPECT_EQ(written(platform::LinkRefused("/srv/team/tavimo.dat", "taro")),
            "tavimo: the symbolic link /srv/team/tavimo.dat belongs to another user (taro)\n");
  EXPECT_EQ(written(platform::RuntimeError("open /x: Permission denied")), "");
}

TEST_F(BirthdayFormTest, AMissingOrShortFileFailsTheOpening) {
  files.disk.erase(kPath);
  click(forms::main::kBirthdayDataButton);
  EXPECT_THROW(runPasses(), platform::RuntimeError);
  EXPECT_TRUE(files.disk.find(kPath) == files.disk.end());  // the load never creates it

  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "\"\",\"\",\"\",\"\"\r\n";
  files.put(kPath, nine);
  program.runtime.closeForm(*runtime.findForm(forms::kBirthdayFormName));
  click(forms::main::kBirthdayDataButton);
  EXPECT_THROW(runPasses(), platform::RuntimeError);
}

}  // namespace
}  // namespace tavimo::testing
