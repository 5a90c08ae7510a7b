// カレンダーに書き出す from the window: the chart on the screen, asked where, written there.

#include "shell/calendar_export.h"

#include "forms/forms.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". An empty needle would match at each position and give text.size() + 1.
size_t countOf(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The tests steer the save dialog through answer and read what it was asked from requests. Both
// are handed over once in SetUp, yet tests change answer later, so the dialog's replies have to
// follow the member and not its first value.
class CalendarExportTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    answerSaves(requests, answer);
    startUp();
    loop.pass();
  }
  // Calls the handler from the program's table directly, so the export has finished on return and
  // needs no runPasses. A failed ASSERT leaves only this helper; the test itself goes on.
  void exportFromTheMenu() {
    const platform::Handler* handler =
        program.handlers.find(forms::onMenuItem(forms::main::kCalendarItem));
    ASSERT_NE(handler, nullptr);
    (*handler)(*form);
  }
  // The count check comes first because operator[] would add an empty file to the disk. An absent
  // file and an empty one both read as "".
  std::string written() { return files.disk.count(kFile) ? files.disk[kFile].data : ""; }

  const std::string kFile = "/home/u/Sato-2024-03.ics";
  std::optional<platform::SaveChoice> answer = platform::SaveChoice{kFile, 0};
  std::vector<platform::SaveRequest> requests;
};

TEST_F(CalendarExportTest, WritesTheShownMonthWhereTheUserChose) {
  showChart("Sato", "2024", "3");
  exportFromTheMenu();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].caption, "カレンダーに書き出す");
  EXPECT_EQ(requests[0].fileName, "Sato-2024-03.ics");
  EXPECT_EQ(requests[0].filters, std::vector<std::string>{"iCalendar (*.ics)"});
  const std::string ics = written();
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  EXPECT_GT(countOf(ics, "BEGIN:VEVENT"), 0u);
  EXPECT_EQ(countOf(ics, "BEGIN:VEVENT"), countOf(ics, "DESCRIPTION:"));  // the name in each
  // The date is cut before its day, so any day of March 2024 matches; the next line shows that no
  // event starts in April.
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:202403"), std::string::npos);
  EXPECT_EQ(ics.find("DTSTART;VALUE=DATE:202404"), std::string::npos);
  EXPECT_TRUE(asked.empty());
}

TEST_F(CalendarExportTest, ARefusedEntryLeavesTheShownChartToExport) {
  showChart("Sato", "2024", "3");
  type(forms::box::kDisplayMonth,
       "13");  // refused: the box is emptied, the March chart stays on the screen
  click(forms::main::kShowButton);
  runPasses();
  // Makes sure the refusal took place, as otherwise the export below would prove nothing about the
  // chart left on the screen.
  ASSERT_EQ(box(forms::box::kDisplayMonth), "");
  exportFromTheMenu();
  EXPECT_NE(written().find("DTSTART;VALUE=DATE:202403"), std::string::npos);
}

TEST_F(CalendarExportTest, NothingShownNothingAsked) {
  exportFromTheMenu();  // before the first chart
  showChart("Sato", "2024", "3");
  // Queued before the click, since クリア asks its question while the passes run.
  answers = {platform::Answer::Ok};
  click(forms::main::kClearButton);  // クリア
  runPasses();
  exportFromTheMenu();
  ASSERT_EQ(asked.size(), 3u);  // the first note, クリア's question, the second note
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(asked[i].caption, "カレンダーに書き出す");
    EXPECT_EQ(asked[i].text, "先に「表示」でグラフを描いてください。");
  }
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(written(), "");
}

// 9999-12 is written whole; 次月 draws 10000-01, whose dates no calendar file can hold.
TEST_F(CalendarExportTest, APastTheYear9999IsRefusedWithANote) {
  form->setText(forms::box::kName, "Sato");
  // Keeps the span short enough to draw: 999 years up to 9999 and 1000 up to 10000, where the date
  // entry cases draw 1028 and refuse 1029.
  type(forms::box::kBirthYear, "9000");
  type(forms::box::kBirthMonth, "1");
  type(forms::box::kBirthDay, "1");
  type(forms::box::kDisplayYear, "9999");
  type(forms::box::kDisplayMonth, "12");
  click(forms::main::kShowButton);
  runPasses();
  exportFromTheMenu();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(written().find("DTSTART;VALUE=DATE:999912"), std::string::npos);
  // Emptying the disk and the log here makes the later checks speak of the second month alone; the
  // first export and drawing would otherwise satisfy or spoil them.
  files.disk.clear();
  log = {};
  click(forms::main::kNextMonthButton);  // 次月
  runPasses();
  ASSERT_EQ(box(forms::box::kDisplayYear), "10000");
  ASSERT_GT(count(R"({"op":"clear")"), 0u);  // drawn
  exportFromTheMenu();
  EXPECT_EQ(requests.size(), 1u);  // not asked where
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "カレンダーに書き出す");
  EXPECT_EQ(asked[0].text,
            "この月はカレンダーに書き出せません。書き出せるのは西暦1年から9999年までの月です。");
  EXPECT_TRUE(files.disk.empty());
}

TEST_F(CalendarExportTest, ACancelledDialogWritesNothing) {
  // With no name, the suggested file name starts with "tavimo" instead.
  showChart("", "2024", "3");
  answer.reset();
  exportFromTheMenu();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].fileName, "tavimo-2024-03.ics");
  EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace tavimo::testing
