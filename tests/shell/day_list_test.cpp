// 日ごとの一覧 in the program: opened from the chart's menu, it follows the chart through every
// way a chart is drawn or the area emptied, and 保存 writes the day table as --days does.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "exports/day_table.h"
#include "platform/qt/dialogs/day_list_window.h"
#include "records/data_file.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

// Tests drive the main form, let the queued events run with runPasses, and then read the list
// window's own widgets. The window is fetched from the runtime each time, so list() and the
// helpers built on it may be used only after openList has succeeded.
class DayListTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    answerSaves(requests, answer);
    startUp();
    loop.pass();
  }
  // The menu choice is only queued here; the window exists once the passes have run. A failed
  // ASSERT returns from this helper alone.
  void openList() {
    runtime.queueEvent(*form, std::string(forms::main::kPicture),
                       std::string(forms::main::kDayListItem));
    runPasses();
    ASSERT_NE(runtime.dayListWindow(), nullptr);
  }
  platform::qt::DayListWindow& list() { return *runtime.dayListWindow(); }
  std::string heading() { return list().heading()->text().toStdString(); }
  // An empty table has no item at the first cell, and item() then returns null, which becomes "".
  std::string firstDate() {
    auto* item = list().table()->item(0, 0);
    return item ? item->text().toStdString() : "";
  }

  // Starts empty, which stands for a cancelled dialog; a test that wants a file sets it.
  std::optional<platform::SaveChoice> answer;
  std::vector<platform::SaveRequest> requests;
};

TEST_F(DayListTest, ItFollowsTheChart) {
  openList();  // before the first chart
  EXPECT_EQ(heading(), "Tavimo");
  EXPECT_EQ(list().table()->rowCount(), 0);
  EXPECT_EQ(list().summary()->text().toStdString(),
            "グラフがありません。先に「表示」でグラフを描いてください。");

  showChart("Sato", "2024", "3");
  EXPECT_EQ(heading(), "Sato　1985年3月15日生　2024年3月");
  EXPECT_EQ(list().table()->rowCount(), 31);
  // Rows count from 0, so row 9 is the tenth. The mark fits the fixture's current day, 10 March
  // 2024, which is also the month the last step below returns to.
  EXPECT_EQ(list().table()->item(9, 0)->text().toStdString(), "3月10日(今日)");

  // The steps build on each other, March to April, May, April and back to March, so their order
  // matters. The row count follows the length of the month.
  const struct {
    std::string_view button;
    const char* month;  // the heading's
    int days;
  } steps[] = {
      {forms::main::kNextMonthButton, "2024年4月", 30},
      {forms::main::kNextMonthButton, "2024年5月", 31},
      {forms::main::kPreviousMonthButton, "2024年4月", 30},
      {forms::main::kThisMonthButton, "2024年3月", 31},
  };
  for (const auto& step : steps) {
    click(step.button);
    runPasses();
    EXPECT_EQ(heading(), std::string("Sato　1985年3月15日生　") + step.month) << step.month;
    EXPECT_EQ(list().table()->rowCount(), step.days) << step.month;
  }
  EXPECT_EQ(firstDate(), "3月1日");

  // 選択・保存 in the birthday data form draws the chosen person's chart.
  core::RecordStore records;
  records[0] = {"Hanako", "1990", "5", "1"};
  // The file is in place before the button opens the form, so that the form has Hanako to offer.
  files.put("/opt/tavimo/tavimo.dat", records::formatDataFile(records));
  click(forms::main::kBirthdayDataButton);
  runPasses();
  auto* data = runtime.qtForm(forms::kBirthdayFormName);
  ASSERT_NE(data, nullptr);
  QWidget* select = data->control(forms::data::kSelectSaveButton);
  QTest::mouseClick(select, Qt::LeftButton, {}, QPoint(6, select->height() / 2));
  runPasses();
  // Name and birthday change with the person, while the month shown stays.
  EXPECT_EQ(heading(), "Hanako　1990年5月1日生　2024年3月");

  answers = {platform::Answer::Ok};  // クリア's question
  click(forms::main::kClearButton);
  runPasses();
  EXPECT_EQ(heading(), "Tavimo");
  EXPECT_EQ(list().table()->rowCount(), 0);
}

// list() is used after close(), so the window must be hidden by closing and not destroyed. The
// step taken meanwhile has to appear when it opens again.
TEST_F(DayListTest, ClosedItShowsTheChartOfItsReopening) {
  showChart("", "2024", "3");
  openList();
  list().close();
  click(forms::main::kNextMonthButton);
  runPasses();
  EXPECT_FALSE(list().isVisible());
  openList();
  EXPECT_TRUE(list().isVisible());
  // Without a name the heading starts at the birthday, with no gap before it.
  EXPECT_EQ(heading(), "1985年3月15日生　2024年4月");
  EXPECT_EQ(firstDate(), "4月1日");
}

TEST_F(DayListTest, SaveWritesTheDayTableWhereTheUserSays) {
  showChart("Sato", "2024", "2");
  openList();
  answer = platform::SaveChoice{"/home/u/list.csv", 0};
  list().saveButton()->click();
  // click() emits its signal at once, so an empty list here shows that the save itself waits for
  // the next pass.
  EXPECT_TRUE(requests.empty());  // queued for the main loop, as a click is
  runPasses();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].fileName, "Sato-2024-02.csv");
  EXPECT_EQ(requests[0].filters, std::vector<std::string>{"CSV (*.csv)"});
  ASSERT_TRUE(files.disk.count("/home/u/list.csv"));
  // The expected text is made from the state of the chart on the screen, so the saved table has to
  // match that chart byte for byte.
  EXPECT_EQ(files.disk["/home/u/list.csv"].data, exports::dayTableCsv(program.shownChart->state));
  EXPECT_EQ(files.disk["/home/u/list.csv"].data.rfind("日付,身体,感情,知性,", 0), 0u);  // UTF-8

  // Cancelled: nothing more is written.
  answer.reset();
  // The first save is removed, so that a file found afterwards could come only from the cancelled
  // one.
  files.disk.erase("/home/u/list.csv");
  list().saveButton()->click();
  runPasses();
  EXPECT_FALSE(files.disk.count("/home/u/list.csv"));
}

TEST_F(DayListTest, SaveWithoutAChartSaysSoAndAsksNothing) {
  openList();
  list().saveButton()->click();
  runPasses();
  EXPECT_TRUE(requests.empty());
  // One note and no file dialog: the chart is checked before the user is asked for a place.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "先に「表示」でグラフを描いてください。");
}

}  // namespace
}  // namespace tavimo::testing
