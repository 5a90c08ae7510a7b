// The pinned charts painted again from their drawing operations: at scale 1 the very pixels of
// the drawing surface, for the chart tool's charts and the main form's chart of era dates; as PDF
// (rasterised by pdftoppm) and SVG (QSvgRenderer) at scale 2 the picture painted at scale 2, within
// what anti-aliased text and edges change.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pinned/pinned_charts.h"
#include "platform/qt/pictures/picture_files.h"
#include "support/missing_tool.h"

namespace tavimo::testing {
namespace {

// The pixels (as 0xRRGGBB) where two pictures of one size differ by more than `tolerance` in a
// channel, as a fraction of all pixels.
double differingShare(const QImage& a, const QImage& b, int tolerance) {
  EXPECT_EQ(a.size(), b.size());
  if (a.size() != b.size()) return 1;
  // Averaged over squares of four pixels first, which anti-aliasing only shades.
  const QImage x = a.convertToFormat(QImage::Format_RGB32)
                       .scaled(a.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage y = b.convertToFormat(QImage::Format_RGB32)
                       .scaled(b.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col)
      differing += std::abs(qRed(p[col]) - qRed(q[col])) > tolerance ||
                   std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance ||
                   std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance;
  }
  return static_cast<double>(differing) / (x.width() * x.height());
}

using ScaledPicture = PinnedChartTest;

// The form's operations painted again at scale 1 give every pixel of its surface.
void expectTheSurfacesPixels(const platform::qt::QtForm& chart) {
  ASSERT_GT(chart.ops().size(), 100u);
  const QImage painted = platform::qt::paintedImage(chart.ops(), chart.paintOptions(1));
  const QImage surface = chart.picture();
  ASSERT_EQ(painted.size(), surface.size());
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      ASSERT_EQ(painted.pixel(x, y), surface.pixel(x, y)) << "at " << x << "," << y;
}

TEST_F(ScaledPicture, AtScaleOneTheOperationsGiveTheSurfacesPixels) {
  for (const auto& chart : kPinnedCharts) {
    SCOPED_TRACE(chart.name);
    expectTheSurfacesPixels(draw(chart));
    closeChart();
  }
}

// The pinned chart of dates in Japanese eras, typed into the main form's boxes with 西暦 off for
// both years.
TEST_F(ScaledPicture, AtScaleOneAChartOfDatesEnteredInErasGivesTheSurfacesPixels) {
  drawTheEraChart();
  // The chart the eras stand for: born in 1985, drawn on 10 June 1994.
  ASSERT_EQ(std::count_if(form->ops().begin(), form->ops().end(),
                          [](const platform::DrawingOp& op) {
                            return op.text == "誕生日から今日(1994/06/10)まで 3,374日です。";
                          }),
            1);
  expectTheSurfacesPixels(*form);
}

TEST_F(ScaledPicture, AtScaleTwoEverySurfacePixelIsASquareOfFourOutsideTheTexts) {
  auto& chart = draw(kPinnedCharts[1]);
  const QImage twice = platform::qt::paintedImage(chart.ops(), chart.paintOptions(2));
  const QImage surface = chart.picture();
  ASSERT_EQ(twice.size(), surface.size() * 2);
  // Texts are drawn anew at twice their size, so only pictures without them compare exactly.
  std::vector<platform::DrawingOp> shapes;
  for (const auto& op : chart.ops())
    if (op.kind != platform::DrawingOp::Kind::Text && op.kind != platform::DrawingOp::Kind::Print)
      shapes.push_back(op);
  const QImage one = platform::qt::paintedImage(shapes, chart.paintOptions(1));
  const QImage two = platform::qt::paintedImage(shapes, chart.paintOptions(2));
  EXPECT_EQ(one.scaled(one.size() * 2), two);
  // And the texts are there: the whole picture differs from its shapes only.
  EXPECT_NE(twice, two);
}

// What the window paints (its controls hidden): the surface at a pixel ratio of 1, and above it
// the operations painted at that scale, in the screen's own pixels. The pinned charts' test
// program also runs this under QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).
TEST_F(ScaledPicture, TheWindowShowsThePictureAtItsPixelRatio) {
  for (const auto& pinned : {kPinnedCharts[1], kPinnedCharts[2]}) {
    SCOPED_TRACE(pinned.name);
    auto& chart = draw(pinned);
    for (QWidget* child : chart.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->hide();
    const double ratio = chart.devicePixelRatioF();
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = ratio > 1
                                ? platform::qt::paintedImage(chart.ops(), chart.paintOptions(ratio))
                                : chart.picture();
    ASSERT_EQ(shown.size(), expected.size()) << "at a pixel ratio of " << ratio;
    long differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        differing += shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << "at a pixel ratio of " << ratio;
    closeChart();
  }
}

// Anti-aliasing (PDF and SVG are vector pictures, rendered smooth) and the outline glyphs (not
// the two-colour masks of the raster, whose strokes fall on other pixels) change the pixels of
// texts; shapes agree. Tolerance: after averaging squares of four pixels, a channel off by more
// than 96 counts as differing, and at most 4.5% of the pixels may (measured: SVG 3.6%); a
// picture of another month differs in more (7.4%: checked, so the bound can fail).
constexpr int kChannelTolerance = 96;
constexpr double kShareTolerance = 0.045;

TEST_F(ScaledPicture, PdfAndSvgLookLikeTheScaledRaster) {
  auto& other = draw(kPinnedCharts[2]);
  const QImage otherMonth = platform::qt::paintedImage(other.ops(), other.paintOptions(2));
  closeChart();
  auto& chart = draw(kPinnedCharts[1]);
  const auto options = chart.paintOptions(2);
  const QImage reference = platform::qt::paintedImage(chart.ops(), options);
  EXPECT_GT(differingShare(reference, otherMonth, kChannelTolerance), kShareTolerance);

  const std::string svg = chart.pictureBytes(platform::PictureFormat::Svg, 2);
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), reference.size()));
  QImage fromSvg(reference.size(), QImage::Format_RGB32);
  fromSvg.fill(Qt::white);
  {
    QPainter painter(&fromSvg);
    renderer.render(&painter, QRectF(QPointF(0, 0), reference.size()));
  }
  EXPECT_LT(differingShare(reference, fromSvg, kChannelTolerance), kShareTolerance);

  if (std::system("command -v pdftoppm >/dev/null") != 0)
    TAVIMO_MISSING_TOOL("pdftoppm of poppler-utils is missing");
  const auto dir =
      std::filesystem::temp_directory_path() / ("tavimo-pdf-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "chart.pdf", std::ios::binary)
      << chart.pictureBytes(platform::PictureFormat::Pdf, 2);
  const std::string command = "pdftoppm -r 96 -png -singlefile '" + (dir / "chart.pdf").string() +
                              "' '" + (dir / "page").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const QImage fromPdf(QString::fromStdString((dir / "page.png").string()));
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(fromPdf.isNull());
  // pdftoppm rounds the page's size in points up to whole pixels.
  ASSERT_EQ(fromPdf.width(), reference.width());
  ASSERT_LE(fromPdf.height() - reference.height(), 1);
  EXPECT_LT(differingShare(reference, fromPdf.copy(QRect(QPoint(0, 0), reference.size())),
                           kChannelTolerance),
            kShareTolerance);
}

}  // namespace
}  // namespace tavimo::testing
