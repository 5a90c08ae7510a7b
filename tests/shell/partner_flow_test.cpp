// 相性を見る from the window, through the real form runtime and its dialog, driven from the
// keyboard as a user would; and the day under the pointer as the chart's tool tip.

#include "shell/partner_flow.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>

#include "platform/qt/dialogs/partner_dialog.h"
#include "records/data_file.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

using platform::qt::PartnerDialog;

const std::string kPath = "/opt/tavimo/tavimo.dat";

core::RecordStore sampleRecords() {
  core::RecordStore r;
  r[0] = {"Taro", "1985", "3", "15"};
  r[1] = {"Hanako", "1990", "05", "1"};
  r[3] = {"Leap", "1900", "2", "29"};  // no such day
  r[5] = {"Bee", "2000", "2", "29"};
  r[6] = {"Sato", "1985", "3", "15"};  // the person of the charts showChart draws
  return r;
}

class PartnerFlowTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    files.put(kPath, records::formatDataFile(sampleRecords()));
    startUp();
    loop.pass();
  }
  // Opens the dialog from the chart's menu; `act` works it while it is open, then it is closed
  // with Esc, and the passes the handler asked for run.
  void openDialog(const std::function<void(PartnerDialog&)>& act) {
    opened = false;
    QTimer::singleShot(0, [this, act] { workDialog(act, 50); });
    // As the menu item queues it: the handler runs in a pass of the main loop.
    runtime.queueEvent(*form, std::string(forms::main::kPicture),
                       std::string(forms::main::kPartnerItem));
    runPasses();
  }
  void workDialog(const std::function<void(PartnerDialog&)>& act, int triesLeft) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<PartnerDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      opened = true;
      act(*dialog);
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    if (triesLeft > 0)
      QTimer::singleShot(20, [this, act, triesLeft] { workDialog(act, triesLeft - 1); });
  }
  // Chooses a row from the keyboard (the list starts on its first row) and presses Enter.
  static void showRow(PartnerDialog& d, int downs) {
    d.list()->setFocus();
    if (!d.list()->currentItem()) d.list()->setCurrentItem(d.list()->topLevelItem(0));
    for (int i = 0; i < downs; ++i) QTest::keyClick(d.list(), Qt::Key_Down);
    QTest::keyClick(d.list(), Qt::Key_Return);
  }
  bool overlaid() const { return count("相手 ") > 0; }

  bool opened = false;
};

TEST_F(PartnerFlowTest, ListsTheKeptPeopleAndShowsTheChosenOnesCompatibility) {
  showChart("Sato", "2024", "3");
  QStringList names, dates, faults;
  std::vector<bool> enabled;
  QString result;
  QStringList introLines;
  bool introWhole = true;  // every line of the intro fits the label's width
  openDialog([&](PartnerDialog& d) {
    introLines = d.intro()->text().split('\n');
    for (const QString& line : introLines)
      introWhole = introWhole && d.intro()->fontMetrics().horizontalAdvance(line) <=
                                     d.intro()->contentsRect().width();
    introWhole = introWhole && !d.intro()->wordWrap();
    for (int i = 0; i < d.list()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = d.list()->topLevelItem(i);
      names << item->text(0);
      dates << item->text(1);
      faults << item->text(2);
      enabled.push_back(item->flags().testFlag(Qt::ItemIsEnabled));
    }
    showRow(d, 1);  // Hanako
    result = d.result()->text();
  });
  ASSERT_TRUE(opened);
  // The empty rows left out; the chart's own person greyed, another name on the same date not.
  EXPECT_EQ(names, (QStringList{"Taro", "Hanako", "Leap", "Bee", "Sato"}));
  EXPECT_EQ(dates, (QStringList{"1985年3月15日", "1990年5月1日", "1900年2月29日", "2000年2月29日",
                                "1985年3月15日"}));
  EXPECT_EQ(faults, (QStringList{"", "", "日がその月にありません", "", "グラフの人です"}));
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true, false}));
  // Broken after the sentence, never inside a word, and no line cut by the label's width.
  EXPECT_EQ(introLines, (QStringList{"グラフの人：Sato　1985年3月15日生。",
                                     "相手を選んで「表示」を押してください。"}));
  EXPECT_TRUE(introWhole);
  // 1873 days apart: 10, 25 and 25 days into the periods.
  EXPECT_TRUE(
      result.startsWith("Hanako　1990年5月1日生との相性\n身体 4% 感情 89% 知性 52% 総合 48%\n"))
      << result.toStdString();
  EXPECT_FALSE(overlaid());  // the check box was left off
}

TEST_F(PartnerFlowTest, TheCheckBoxPutsThePartnersCurvesOverTheChartsOfThatPerson) {
  showChart("Sato", "2024", "3");
  log = {};
  openDialog([&](PartnerDialog& d) {
    showRow(d, 3);  // Down skips the greyed row: Bee is the third row down
    QTest::keyClick(d.overlayBox(), Qt::Key_Space);
  });
  EXPECT_TRUE(overlaid()) << "drawn again with the partner";
  EXPECT_EQ(count(R"x("text":"相手 Bee (2000/02/29 生)")x"), 1u);
  // The pictures made of the surface (print, save, copy) hold it: its legend is in the SVG.
  EXPECT_NE(form->pictureBytes(platform::PictureFormat::Svg, 1).find("相手 Bee"),
            std::string::npos);
  EXPECT_EQ(form->picture().pixelColor(29, 488), QColor(128, 0, 0)) << "the sample of P";

  log = {};
  click(forms::main::kNextMonthButton);
  runPasses();
  EXPECT_TRUE(overlaid()) << "the next month of the same person keeps the partner";

  // The dialog opens on the partner, the box on; its クリア takes the curves away.
  bool chosenOnOpen = false;
  openDialog([&](PartnerDialog& d) {
    chosenOnOpen = d.overlayBox()->isChecked() && d.list()->currentItem() &&
                   d.list()->currentItem()->text(0) == "Bee";
    d.clearButton()->click();
  });
  EXPECT_TRUE(chosenOnOpen);
  log = {};
  click(forms::main::kShowButton);
  runPasses();
  EXPECT_FALSE(overlaid());
}

TEST_F(PartnerFlowTest, AChartOfAnotherBirthDateOrTheMainClearDropsThePartner) {
  showChart("Sato", "2024", "3");
  log = {};
  openDialog([&](PartnerDialog& d) {
    showRow(d, 1);
    QTest::keyClick(d.overlayBox(), Qt::Key_Space);
  });
  ASSERT_TRUE(overlaid());
  log = {};
  type(forms::box::kBirthDay, "16");
  click(forms::main::kShowButton);
  runPasses();
  EXPECT_FALSE(overlaid());
  type(forms::box::kBirthDay, "15");
  click(forms::main::kShowButton);
  runPasses();
  EXPECT_FALSE(overlaid()) << "dropped, not only hidden";

  log = {};
  openDialog([&](PartnerDialog& d) {
    showRow(d, 1);
    QTest::keyClick(d.overlayBox(), Qt::Key_Space);
  });
  ASSERT_TRUE(overlaid());
  answers = {platform::Answer::Ok};  // クリア's question
  click(forms::main::kClearButton);
  runPasses();
  log = {};
  showChart("Sato", "2024", "3");
  EXPECT_FALSE(overlaid());
}

TEST_F(PartnerFlowTest, WithoutRecordsItSaysHowToAddThem) {
  files.put(kPath, records::formatDataFile({}));
  showChart("Sato", "2024", "3");
  QString empty;
  bool showEnabled = true;
  openDialog([&](PartnerDialog& d) {
    EXPECT_EQ(d.list(), nullptr);
    if (auto* label = d.findChild<QLabel*>("partnerEmpty")) empty = label->text();
    showEnabled = d.showButton()->isEnabled();
  });
  EXPECT_TRUE(empty.contains("誕生日データ")) << empty.toStdString();
  EXPECT_TRUE(empty.contains("データ入力"));
  EXPECT_FALSE(showEnabled);
}

TEST_F(PartnerFlowTest, BeforeAChartItAsksForOne) {
  openDialog([](PartnerDialog&) {});
  EXPECT_FALSE(opened);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "相性を見る");
  EXPECT_EQ(asked[0].text, "先に「表示」でグラフを描いてください。");
}

// The day table of 15 March 1985's chart of March 2024, day 15, as tavimo-chart --days prints
// it: physical 82, sensitivity -100, intellectual -86, marked in 持久持続力 好調日.
TEST_F(PartnerFlowTest, TheDayUnderThePointerIsATip) {
  EXPECT_EQ(form->surfaceTipAt(350, 300), "") << "no chart, no tip";
  showChart("Sato", "2024", "3");
  const std::string day15 = "3月15日(金)　身体 +82%　感情 −100%　知性 −86%\n持久持続力 好調日";
  // The 16 pixels of day 15's column, 347 to 362, from the date row to the last row.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{347, 300}, {362, 139}, {355, 465}})
    EXPECT_EQ(form->surfaceTipAt(x, y), day15) << x << "," << y;
  EXPECT_NE(form->surfaceTipAt(346, 300), day15);
  EXPECT_NE(form->surfaceTipAt(363, 300), day15);
  EXPECT_EQ(form->surfaceTipAt(350, 138), "");  // above the date row
  EXPECT_EQ(form->surfaceTipAt(350, 466), "");  // below the rows
  EXPECT_EQ(form->surfaceTipAt(100, 300), "");  // the row labels
  EXPECT_EQ(form->surfaceTipAt(620, 300), "");  // right of the 31st
  EXPECT_TRUE(form->surfaceTipAt(618, 300).starts_with("3月31日(日)"));

  // As Qt asks for it when the pointer rests there.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  form->activateWindow();
  QHelpEvent hover(QEvent::ToolTip, QPoint(350, 300), form->mapToGlobal(QPoint(350, 300)));
  QApplication::sendEvent(form, &hover);
  EXPECT_EQ(QToolTip::text().toStdString(), day15);
  QToolTip::hideText();
}

}  // namespace
}  // namespace tavimo::testing
