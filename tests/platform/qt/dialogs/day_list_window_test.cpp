// The day list with the program's own words, on content of its own: a table a screen reader reads
// as one (its name, its column heads, each cell with its head), driven by the keyboard alone
// (the arrows, Shift to select, Ctrl+C, Esc), 保存 calling back, and its page printed to a PDF.

#include "platform/qt/dialogs/day_list_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "forms/forms.h"

namespace tavimo::platform::qt {
namespace {

// Builds one day's row as the window is to show and copy it. The two forms differ on purpose: the
// cells carry a Japanese date and the minus sign U+2212, the copied line an ISO date and a plain
// hyphen. Day 2 gives "3月2日" on screen and "2024-03-02" in the copy. The copied line writes a
// fixed 0 before the day, so `day` has to stay within 1 to 9.
DayListRow row(int day, const char* weekday, bool today = false) {
  DayListRow r;
  const std::string date = "3月" + std::to_string(day) + "日";
  // Only day 2 has a good-day note and only day 3 a caution, so day 1 leaves both note columns
  // empty and the tests meet blank cells too.
  r.cells = {date + (today ? "(今日)" : ""),
             weekday,
             "+78%",
             "\u221212%",
             "0%",
             day == 2 ? "スポーツ 好調日" : "",
             day == 3 ? "運転 事故 注意日" : ""};
  // Tabs part the fields and no line end is added here; the clipboard checks add "\n" after each
  // row themselves. An empty note still keeps its tab, so the columns stay in line: day 1 ends in
  // "0%\t\t".
  r.copyLine = "2024-03-0" + std::to_string(day) + "\t" + weekday + "\t78%\t-12%\t0%\t" +
               r.cells[5] + "\t" + r.cells[6];
  r.today = today;
  return r;
}

DayListContent content() {
  // The tests call this again to get their expected values, so it must give the same content each
  // time. Today is the middle row, index 1, which lets the keyboard test move both up and down
  // from the opening row.
  return {.heading = "山田花子　1985年3月15日生　2024年3月",
          .summary =
              "これからの注意日（3月2日から）: 3月3日 運転 事故 注意日\n次の好調日: 3月2日 "
              "スポーツ 好調日",
          .rows = {row(1, "金"), row(2, "土", true), row(3, "日")},
          .document = "Yamada-2024-03"};
}

// Runs a tool to its end and returns what it wrote to standard output. A failure is recorded but
// does not stop the test: a program that cannot start, or takes over 30 seconds, still returns
// whatever output there is, perhaps none.
QString run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().data();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A null interface gives an empty name, so a missing one fails as a wrong name in the comparison
// instead of crashing the test.
QString name(QAccessibleInterface* a) {
  return a ? a->text(QAccessible::Name) : QString();
}

class DayListWindowTest : public ::testing::Test {
 protected:
  // The two callbacks only count, and each test reads the count it cares about. The content goes
  // in before the window is shown, so the opening row and focus can be checked without further
  // steps.
  void SetUp() override {
    window = std::make_unique<DayListWindow>(
        nullptr, forms::dayList(), [this] { ++saves; }, [this](std::exception_ptr) { ++failures; });
    window->setContent(content());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    // Tells Qt directly that the window is the active one, without waiting for the window system.
    // A widget has focus only in the active window, so the hasFocus() check and the key tests lean
    // on this.
    QApplication::setActiveWindow(window.get());
  }
  QTableWidget* table() { return window->table(); }

  std::unique_ptr<DayListWindow> window;
  // Every test runs on a new fixture, so both counts start from 0 each time.
  int saves = 0, failures = 0;
};

TEST_F(DayListWindowTest, AScreenReaderReadsARealTableWithItsHeads) {
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(name(frame), QString::fromUtf8("日ごとの一覧"));

  QAccessibleInterface* t = QAccessible::queryAccessibleInterface(table());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->role(), QAccessible::Table);
  EXPECT_EQ(name(t), QString::fromUtf8("日ごとの値"));
  QAccessibleTableInterface* cells = t->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 3);
  ASSERT_EQ(cells->columnCount(), int(kDayListColumns));
  const DayListContent shown = content();
  // Walks the table column by column so that the one head expected is compared with the column's
  // description and again with the head each of its three cells reports.
  for (int c = 0; c < int(kDayListColumns); ++c) {
    const QString head =
        QString::fromUtf8(forms::dayList().columns[std::size_t(c)].data(),
                          qsizetype(forms::dayList().columns[std::size_t(c)].size()));
    EXPECT_EQ(cells->columnDescription(c), head) << c;
    for (int r = 0; r < 3; ++r) {
      QAccessibleInterface* cell = cells->cellAt(r, c);
      ASSERT_NE(cell, nullptr);
      // An empty cell is expected to have an empty name: the first row's two note cells must be
      // read as nothing.
      EXPECT_EQ(name(cell),
                QString::fromStdString(shown.rows[std::size_t(r)].cells[std::size_t(c)]));
      QAccessibleTableCellInterface* place = cell->tableCellInterface();
      ASSERT_NE(place, nullptr);
      const auto heads = place->columnHeaderCells();
      // This has to stop the test on a miss, because the next line takes the first element.
      ASSERT_EQ(heads.size(), 1) << r << "," << c;
      EXPECT_EQ(name(heads.front()), head);
      // Qt 6.4 makes the head cells anew for each call and keeps them nowhere: they are the
      // caller's, and go the way Qt lets an interface go, through its cache.
      for (QAccessibleInterface* made : heads)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
    }
  }
  EXPECT_EQ(window->heading()->text().toStdString(), shown.heading);
  EXPECT_EQ(window->summary()->text().toStdString(), shown.summary);
  // The buttons by their captions, the mnemonic's marker left out.
  EXPECT_EQ(name(QAccessible::queryAccessibleInterface(window->printButton())),
            QString::fromUtf8("印刷(P)..."));
}

TEST_F(DayListWindowTest, TheKeyboardMovesSelectsCopiesAndCloses) {
  // It opens on today's row, the focus in the table.
  EXPECT_TRUE(table()->hasFocus());
  // Index 1 is the row built with `today` set, 3月2日.
  EXPECT_EQ(table()->currentRow(), 1);
  // Without Shift the move also starts a new selection at row 0. The two Shift+Down presses that
  // follow stretch it from there over rows 1 and 2, which is why three lines are expected below.
  QTest::keyClick(table(), Qt::Key_Up);
  EXPECT_EQ(table()->currentRow(), 0);
  QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(table()->currentRow(), 2);
  // Emptied first, so that text left by an earlier copy cannot satisfy the check.
  QApplication::clipboard()->clear();
  QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
  const DayListContent shown = content();
  // The clipboard gets each row's `copyLine`, not its cell texts, in table order, and the last row
  // ends in a line break as well.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown.rows[0].copyLine + "\n" +
                                                                 shown.rows[1].copyLine + "\n" +
                                                                 shown.rows[2].copyLine + "\n");
  // One row, by the button.
  QTest::keyClick(table(), Qt::Key_Up);
  // The current row was 2, so two plain Up presses end on row 0, and moving without Shift drops
  // the three-row selection.
  QTest::keyClick(table(), Qt::Key_Up);
  window->copyButton()->click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown.rows[0].copyLine + "\n");

  // The key goes to the table, not to the window, so this also shows that the table lets Esc
  // through to close it.
  QTest::keyClick(table(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(DayListWindowTest, NewContentReplacesTheRowsAndNoChartLeavesNone) {
  DayListContent none{
      .heading = "Tavimo", .summary = "グラフがありません。", .rows = {}, .document = "tavimo"};
  window->setContent(none);
  EXPECT_EQ(table()->rowCount(), 0);
  EXPECT_EQ(window->summary()->text(), QString::fromUtf8("グラフがありません。"));
  QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);  // nothing to copy, nothing breaks
  EXPECT_TRUE(window->selectedRowsText().isEmpty());
  // Filling the table again after it was empty shows that nothing of the empty state stays behind.
  // Bold type marks today's row, index 1, and row 0 is checked to see that the mark is not on
  // every row.
  window->setContent(content());
  EXPECT_EQ(table()->rowCount(), 3);
  EXPECT_TRUE(table()->item(1, 0)->font().bold());
  EXPECT_FALSE(table()->item(0, 0)->font().bold());
}

TEST_F(DayListWindowTest, SaveCallsBack) {
  window->saveButton()->click();
  EXPECT_EQ(saves, 1);
}

TEST_F(DayListWindowTest, PrintsOneA4PortraitPageUnderTheHeading) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("list.pdf");
  int pages = 0;
  // The responder runs while the button's click is being handled, so the locals it captures by
  // reference are still alive and `pages` is set by the time click() returns. If it were never
  // called, `pages` would stay 0 and the count check would fail. An ASSERT inside leaves only the
  // lambda, not the test.
  window->setPrintResponder([&](QPrintPreviewDialog& preview, QPrinter& printer) {
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.docName(), QString("Yamada-2024-03"));
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    // The preview is drawn first, since the page count comes from the pages it has laid out.
    widget->updatePreview();
    pages = widget->pageCount();
    // Sends the print to a file in the temporary folder, so no real printer is needed. Both
    // settings must be made before print().
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    widget->print();
  });
  window->printButton()->click();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(pages, 1);
  // Stops here when nothing was written, as both tools below need the file.
  ASSERT_TRUE(QFile::exists(pdf));
  const QString info = run("pdfinfo", {pdf});
  // The line end in the pattern keeps a count such as 10 or 12 from matching.
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\n"))) << info.toStdString();
  // A4 is 210 by 297 mm, about 595.28 by 841.89 points; the pattern takes those figures and the
  // rounded 595 by 842.
  EXPECT_TRUE(info.contains(
      QRegularExpression("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
      << info.toStdString();
  // The tool spaces the columns out with blanks, so all white space is removed before searching.
  // simplified() also turns the wide space U+3000 of the heading into a plain one, which remove()
  // then takes out.
  const QString text = run("pdftotext", {"-layout", pdf, "-"}).simplified().remove(' ');
  // Each expected text loses its spaces in the same way. The order check after the loop relies on
  // these finds: indexOf() gives -1 for a missing text, which would count as coming first.
  for (const char* words : {"山田花子　1985年3月15日生　2024年3月", "日付", "注意日",
                            "3月2日(今日)", "運転事故注意日", "−12%"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(words).simplified().remove(QChar(0x20))))
        << words << "\n"
        << text.toStdString();
  // The heading above the table.
  EXPECT_LT(text.indexOf(QString::fromUtf8("山田花子")), text.indexOf(QString::fromUtf8("日付")));
}

}  // namespace
}  // namespace tavimo::platform::qt
