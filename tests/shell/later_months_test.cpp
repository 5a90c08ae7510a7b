// カレンダーに書き出す and 印刷 of several months from the window: the question asked first, the
// months after the shown one as 翌月 shows them, and the months past 9999-12 left out of a
// calendar file with the export's message. The prints are read back with poppler's pdfinfo and
// pdftotext.

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "forms/forms.h"
#include "shell/main_form_fixture.h"
#include "support/missing_tool.h"

namespace tavimo::testing {
namespace {

const char* const kYearsMessage =
    "この月はカレンダーに書き出せません。書き出せるのは西暦1年から9999年までの月です。";

// The events of a calendar file, their DTSTAMP (the time of the export) left out.
std::vector<std::string> eventsOf(const std::string& ics) {
  std::vector<std::string> events;
  std::string event;
  for (std::size_t at = 0; at < ics.size();) {
    const std::size_t end = ics.find("\r\n", at);
    const std::string line = ics.substr(at, end - at);
    at = end + 2;
    if (line == "BEGIN:VEVENT") event.clear();
    if (line.rfind("DTSTAMP:", 0) != 0) event += line + "\n";
    if (line == "END:VEVENT") events.push_back(event);
  }
  return events;
}

QString run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().data();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class LaterMonthsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    runtime.setSaveResponder(
        [this](platform::Form*, const platform::SaveRequest&, const std::string&) {
          ++saveAsked;
          return platform::SaveChoice{kFile, 0};
        });
    startUp();
    loop.pass();
  }
  void fromTheMenu(std::string_view item) {
    const platform::Handler* handler = program.handlers.find(forms::onMenuItem(item));
    ASSERT_NE(handler, nullptr);
    (*handler)(*form);
  }
  std::string exported() {
    files.disk.erase(kFile);
    fromTheMenu(forms::main::kCalendarItem);
    return files.disk.count(kFile) ? files.disk[kFile].data : "";
  }
  void nextMonth() {
    click(forms::main::kNextMonthButton);
    runPasses();
  }

  const std::string kFile = "/home/u/months.ics";
  int saveAsked = 0;
};

TEST_F(LaterMonthsTest, TheExportAsksHowManyMonthsFromTheShownOne) {
  // Without a chart it says so and asks nothing, as before.
  EXPECT_EQ(exported(), "");
  EXPECT_TRUE(monthCountAsked.empty());
  showChart("Sato", "2024", "11");
  EXPECT_NE(exported(), "");
  ASSERT_EQ(monthCountAsked.size(), 1u);
  EXPECT_EQ(monthCountAsked[0].caption, "カレンダーに書き出す");
  EXPECT_EQ(monthCountAsked[0].intro, "2024年11月から");
  // キャンセル: no file asked for, nothing written.
  monthCount.reset();
  EXPECT_EQ(exported(), "");
  EXPECT_EQ(saveAsked, 1);
}

// Over a year's end: the file of three months holds the events of the three months each exported
// alone after 翌月, in order, and no other.
TEST_F(LaterMonthsTest, TheExportOfMonthsIsTheirOwnExportsInOneFile) {
  showChart("Sato", "2024", "11");
  monthCount = 3;
  const std::vector<std::string> together = eventsOf(exported());
  monthCount = 1;
  std::vector<std::string> alone = eventsOf(exported());
  for (int i = 0; i < 2; ++i) {
    nextMonth();
    for (const std::string& event : eventsOf(exported())) alone.push_back(event);
  }
  EXPECT_EQ(box(forms::box::kDisplayMonth), "1");
  EXPECT_GT(together.size(), 3u);
  EXPECT_EQ(together, alone);
  EXPECT_TRUE(asked.empty());
}

TEST_F(LaterMonthsTest, MonthsPast9999_12AreLeftOutWithTheExportsMessage) {
  type(forms::box::kBirthYear, "9000");
  type(forms::box::kBirthMonth, "1");
  type(forms::box::kBirthDay, "1");
  type(forms::box::kDisplayYear, "9999");
  type(forms::box::kDisplayMonth, "11");
  click(forms::main::kShowButton);
  runPasses();
  monthCount = 6;
  const std::string ics = exported();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "カレンダーに書き出す");
  EXPECT_EQ(asked[0].text, kYearsMessage);
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:999911"), std::string::npos);
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:999912"), std::string::npos);
  EXPECT_EQ(ics.find("DTSTART;VALUE=DATE:1000"), std::string::npos);
  EXPECT_EQ(saveAsked, 1);  // the months that fit are still written
}

class LaterMonthsPrintTest : public LaterMonthsTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext"})
      if (QStandardPaths::findExecutable(tool).isEmpty())
        TAVIMO_MISSING_TOOL(tool << " of poppler-utils is missing");
    LaterMonthsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    runtime.setPrintResponder([this](QPrintPreviewDialog& preview, QPrinter& printer) {
      auto* widget = preview.findChild<QPrintPreviewWidget*>();
      ASSERT_NE(widget, nullptr);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      widget->print();
    });
  }
  // The print's pages, and the text of each.
  std::vector<QString> printed() {
    QFile::remove(pdf);
    fromTheMenu(forms::main::kPrintItem);
    std::vector<QString> pages;
    if (!QFile::exists(pdf)) return pages;
    const QString info = run("pdfinfo", {pdf});
    const auto count = QRegularExpression("Pages: +(\\d+)").match(info).captured(1).toInt();
    for (int page = 1; page <= count; ++page)
      pages.push_back(
          run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}));
    return pages;
  }

  QTemporaryDir dir;
  const QString pdf = dir.filePath("print.pdf");
};

// Each page is the print of its month alone after 翌月, its header line its own month's.
TEST_F(LaterMonthsPrintTest, APrintOfMonthsIsAPageAMonthAsEachPrintsAlone) {
  showChart("Sato", "2024", "11");
  monthCount = 3;
  const std::vector<QString> pages = printed();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(monthCountAsked.back().caption, "印刷");
  // pdftotext puts the header's three parts on lines of their own.
  const char* headers[] = {"Sato 1985年3月15日生 2024年11月", "Sato 1985年3月15日生 2024年12月",
                           "Sato 1985年3月15日生 2025年1月"};
  monthCount = 1;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) nextMonth();
    const std::vector<QString> alone = printed();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(pages[std::size_t(i)].simplified().startsWith(QString::fromUtf8(headers[i])))
        << pages[std::size_t(i)].left(60).toStdString();
    EXPECT_EQ(pages[std::size_t(i)], alone[0]) << headers[i];
  }
  // キャンセル prints nothing.
  monthCount.reset();
  EXPECT_TRUE(printed().empty());
}

TEST_F(LaterMonthsPrintTest, WithoutAChartThePrintAsksNothing) {
  EXPECT_EQ(printed().size(), 1u);
  EXPECT_TRUE(monthCountAsked.empty());
}

}  // namespace
}  // namespace tavimo::testing
