// Printing the drawing surface through the real print preview: the preview opens on A4
// landscape, and what it prints (to a PDF file here) is one page with the header above the
// picture, the picture as large as the printable area takes it, texts as text. Read back with
// poppler's pdfinfo, pdftotext and pdftoppm.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "forms/forms.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/qt_runtime.h"
#include "support/missing_tool.h"

namespace tavimo::platform::qt {
namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().data();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The box around the pixels that pass a test, in a part of the image.
QRect inkBox(const QImage& image, const std::function<bool(QColor)>& ink, QRect part = {}) {
  if (part.isNull()) part = image.rect();
  QRect box;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if (ink(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

class PrintPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
      if (QStandardPaths::findExecutable(tool).isEmpty())
        TAVIMO_MISSING_TOOL(tool << " of poppler-utils is missing");
    installFontSubstitutions();
    ASSERT_TRUE(dir.isValid());
    form = &static_cast<QtForm&>(runtime.createForm(forms::mainForm()));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The bottom right quarter of the surface red, a text at its top left.
    form->surface().box(320, 260, 639, 520, 5, true);
    form->surface().text(8, 8, "ABC", 0);
  }

  QtFormRuntime runtime;
  QTemporaryDir dir;
  QtForm* form = nullptr;
  const QString pdf = dir.filePath("chart.pdf");
};

// From a row down only: what is above it (here the text at the top) stays off the paper.
TEST_F(PrintPreviewTest, PrintsTheSurfaceFromItsTopRowDown) {
  runtime.setPrintResponder([&](QPrintPreviewDialog& preview, QPrinter& printer) {
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    widget->print();
  });
  runtime.printPicture(*form, {.header = "見出し", .document = "top", .top = 104});
  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = run("pdftotext", {pdf, "-"}).simplified().remove(' ');
  EXPECT_TRUE(text.contains(QString::fromUtf8("見出し"))) << text.toStdString();
  EXPECT_FALSE(text.contains("ABC")) << text.toStdString();

  run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("page")});
  const QImage page(dir.filePath("page.png"));
  const auto silver = [](QColor c) { return c == QColor(192, 192, 192); };
  const QRect across = inkBox(page, silver, QRect(0, 200, 842, 1));
  const QRect down = inkBox(page, silver, QRect(300, 0, 1, 595));
  const QRect picture(QPoint(across.left(), down.top()), QPoint(across.right(), down.bottom()));
  const QRect red = inkBox(page, [](QColor c) { return c.red() > 200 && c.green() < 60; });
  EXPECT_NEAR(double(picture.width()) / picture.height(), 640.0 / (521 - 104), 0.01);
  EXPECT_NEAR(red.top(), picture.top() + picture.height() * (260.0 - 104) / (521 - 104), 2);
  EXPECT_EQ(red.bottomRight(), picture.bottomRight());
}

TEST_F(PrintPreviewTest, PrintsOneLandscapeA4PageWithTheHeaderAboveThePicture) {
  int pages = 0;
  QString title;
  runtime.setPrintResponder([&](QPrintPreviewDialog& preview, QPrinter& printer) {
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    preview.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
    title = preview.windowTitle();
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    widget->updatePreview();
    pages = widget->pageCount();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    widget->print();
    preview.accept();
  });
  runtime.printPicture(
      *form, {.header = "山田花子　1985年3月15日生　2024年3月", .document = "Yamada-2024-03"});
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(title, QString::fromUtf8("印刷プレビュー"));
  ASSERT_TRUE(QFile::exists(pdf));

  const QString info = run("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +84[12](\\.\\d+)? x 595(\\.\\d+)? pts")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Title: +Yamada-2024-03\n"))) << info.toStdString();
  // Texts as text: the header and the surface's own.
  const QString text = run("pdftotext", {pdf, "-"}).simplified().remove(' ');
  for (const char* part : {"山田花子", "1985年3月15日生", "2024年3月"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << text.toStdString();
  EXPECT_TRUE(text.contains("ABC")) << text.toStdString();

  // At 72 dpi a pixel is a point: the page 842 x 595, the printable area 34 points in (12 mm).
  run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("page")});
  const QImage page(dir.filePath("page.png"));
  ASSERT_EQ(page.size(), QSize(842, 595));
  const QRect area = QRect(0, 0, 842, 595).adjusted(34, 34, -34, -34);
  // The picture's silver across a row and down a column that only its back colour crosses.
  const auto silver = [](QColor c) { return c == QColor(192, 192, 192); };
  const QRect across = inkBox(page, silver, QRect(0, 200, 842, 1));
  const QRect down = inkBox(page, silver, QRect(300, 0, 1, 595));
  const QRect picture(QPoint(across.left(), down.top()), QPoint(across.right(), down.bottom()));
  const QRect red = inkBox(page, [](QColor c) { return c.red() > 200 && c.green() < 60; });
  const QRect header = inkBox(
      page, [](QColor c) { return c.lightness() < 100; }, QRect(0, 0, 842, picture.top()));
  // The picture fills the area's height below the header, centred, in its own proportions.
  EXPECT_TRUE(area.contains(picture)) << picture.x() << "," << picture.y();
  EXPECT_NEAR(picture.bottom(), area.bottom(), 2);
  EXPECT_NEAR(picture.left() - area.left(), area.right() - picture.right(), 2);
  EXPECT_NEAR(double(picture.width()) / picture.height(), 640.0 / 521, 0.01);
  EXPECT_GT(picture.height(), area.height() * 0.85);
  // The red quarter where the surface has it.
  EXPECT_NEAR(red.left(), picture.left() + picture.width() / 2.0, 2);
  EXPECT_NEAR(red.top(), picture.top() + picture.height() * 260.0 / 521, 2);
  EXPECT_EQ(red.bottomRight(), picture.bottomRight());
  // The header: one line of ink above the picture, from the picture's left edge, 14 pt high.
  ASSERT_FALSE(header.isNull());
  EXPECT_GE(header.top(), area.top());
  EXPECT_NEAR(header.left(), picture.left(), 3);
  EXPECT_GT(header.width(), picture.width() / 3);
  EXPECT_GT(header.height(), 8);
  EXPECT_LT(header.height(), 20);
}

// A row of underscores is printed as the rule the surface draws, where it has it; a text reads as
// the window shows it (the half-width middle dot, not U+00B7 that shares its glyph).
TEST_F(PrintPreviewTest, PrintsTheRowLinesAndTheTextsAsTheSurfaceHasThem) {
  form->surface().setTextColor(1);  // blue
  form->surface().locate(2, 20);
  form->surface().print("________");
  form->surface().text(8, 40, "S ･", 0);
  const QImage surface = form->picture();
  const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 100 && c.green() < 100; };
  const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
  const QRect rule = inkBox(surface, blue);
  ASSERT_FALSE(rule.isNull());
  EXPECT_EQ(rule.height(), 1);  // the glyph's row of pixels

  runtime.setPrintResponder([&](QPrintPreviewDialog& preview, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    preview.findChild<QPrintPreviewWidget*>()->print();
  });
  runtime.printPicture(*form, {.header = "Tavimo", .document = "tavimo"});
  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = run("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(text.contains(QString::fromUtf8("S ･"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0xB7))) << text.toStdString();

  // At 144 dpi, against the red quarter (320 x 261 pixels of the surface from 320, 260).
  run("pdftoppm", {"-r", "144", "-png", "-singlefile", pdf, dir.filePath("page")});
  const QImage page(dir.filePath("page.png"));
  const QRect quarter = inkBox(page, red);
  const QRect printed = inkBox(page, blue);
  ASSERT_FALSE(printed.isNull()) << "the rule is missing";
  const double scale = quarter.width() / 320.0;
  EXPECT_NEAR(printed.width(), rule.width() * scale, 2);
  EXPECT_LE(printed.height(), scale + 2);
  EXPECT_NEAR(printed.left(), quarter.left() - (320 - rule.left()) * scale, 2);
  EXPECT_NEAR(printed.top(), quarter.top() + (rule.top() - 260) * scale, 2);
}

TEST_F(PrintPreviewTest, AClosedPreviewPrintsNothing) {
  bool painted = false;
  runtime.setPrintResponder([&](QPrintPreviewDialog& preview, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&] { painted = true; });
    preview.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.findChild<QPrintPreviewWidget*>()->updatePreview();
    preview.reject();
  });
  runtime.printPicture(*form, {.header = "Tavimo", .document = "tavimo"});
  EXPECT_TRUE(painted);  // the preview was drawn
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace tavimo::platform::qt
