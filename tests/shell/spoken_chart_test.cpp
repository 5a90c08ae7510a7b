// The chart as a screen reader finds it on the main window: its bare name at start, its month and
// description once drawn, its bare name again when クリア empties the area; and what it is told as
// each happens (nothing at start): the month and the day's line, and that the chart is gone.

#include <QAccessible>

#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

class SpokenChartTest : public MainFormTest {
 protected:
  // The main window's picture as its accessibility interface offers it.
  QAccessibleInterface* chart() const {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    for (int i = 0; i < window->childCount(); ++i)
      if (window->child(i)->role() == QAccessible::Chart) return window->child(i);
    return nullptr;
  }
  std::string name() const { return chart()->text(QAccessible::Name).toStdString(); }
  std::string description() const { return chart()->text(QAccessible::Description).toStdString(); }
  std::string said() const { return form->lastAnnouncement().toStdString(); }
};

TEST_F(SpokenChartTest, DescribedWhenDrawnAndBareWhenCleared) {
  startUp();
  loop.pass();
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(name(), "バイオリズムグラフ");
  EXPECT_EQ(description(), "");
  EXPECT_EQ(said(), "");

  showChart("Hanako", "2024", "3");
  EXPECT_EQ(said(), "バイオリズムグラフ 2024年3月、3月10日(今日) 身体 73%、感情 -43%、知性 -9%");
  EXPECT_EQ(name(), "バイオリズムグラフ 2024年3月");
  EXPECT_TRUE(
      description().starts_with("誕生日から今日(2024/03/10)まで 14,240日です。\n"
                                "3月10日(今日) 身体 73%、感情 -43%、知性 -9%\n"))
      << description();

  click(forms::main::kNextMonthButton);
  runPasses();
  EXPECT_EQ(name(), "バイオリズムグラフ 2024年4月");
  EXPECT_NE(description().find("\n4月1日 身体 "), std::string::npos) << description();
  EXPECT_TRUE(said().starts_with("バイオリズムグラフ 2024年4月、4月1日 身体 ")) << said();

  answers = {platform::Answer::Ok};
  click(forms::main::kClearButton);
  runPasses();
  EXPECT_EQ(name(), "バイオリズムグラフ");
  EXPECT_EQ(description(), "");
  EXPECT_EQ(said(), "バイオリズムグラフ なし");
}

}  // namespace
}  // namespace tavimo::testing
