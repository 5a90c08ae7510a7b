#include "platform/qt/pictures/print_page.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/pictures/pdf_text_map.h"

namespace tavimo::platform::qt {

namespace {

constexpr double kHeaderPoints = 14;  // the header's characters, 14 pt high
constexpr double kMarginMillimetres = 12;

// A page printed to a PDF file: its text maps corrected in place (no byte moves). Only a regular
// file is read back; a device or a pipe keeps what Qt wrote.
void correctPrintedTextMaps(const QString& path, const QFont& font, const std::u32string& drawn) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return;
  std::string bytes = file.readAll().toStdString();
  const std::string before = bytes;
  correctTextMaps(bytes, font, drawn);
  if (bytes == before) return;
  file.seek(0);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace

void setUpPrinter(QPrinter& printer, const QString& document) {
  printer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Landscape,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter));
  printer.setDocName(document);
  printer.setCreator(QStringLiteral("Tavimo"));
}

void printPage(QPrinter& printer, const std::vector<DrawingOp>& ops, PaintOptions options,
               const QString& header, int top) {
  printPages(printer, {{ops, header}}, std::move(options), top);
}

void printPages(QPrinter& printer, const std::vector<PrintedPage>& pages, PaintOptions options,
                int top) {
  QPainter painter;
  if (!painter.begin(&printer)) throw RuntimeError("cannot start printing");
  // The painter's origin is the printable area's corner.
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  const int headerPixels =
      static_cast<int>(std::lround(kHeaderPoints * printer.resolution() / 72.0));
  QFont font = pixelFont(QString::fromStdString(options.face), headerPixels);
  font.setStyleStrategy(QFont::PreferDefault);  // smooth on paper
  const QFontMetricsF metrics(font, &printer);
  const double below = metrics.height() * 1.5;  // the line and a half line's gap

  top = std::clamp(top, 0, options.height - 1);
  const int shownHeight = options.height - top;
  const double scale =
      std::min(area.width() / options.width, std::max(area.height() - below, 1.0) / shownHeight);
  const double left = (area.width() - options.width * scale) / 2;
  options.scale = scale;
  options.outlines = true;

  std::u32string drawn;  // the characters of every page, for the one font they share
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      if (!printer.newPage()) throw RuntimeError("cannot start a printed page");
      painter.resetTransform();
      painter.setClipping(false);
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left, metrics.ascent()), pages[i].header);

    painter.translate(left, below);
    painter.setClipRect(QRectF(0, 0, options.width * scale, shownHeight * scale));
    painter.translate(0, -top * scale);
    const auto layers = layersOf(pages[i].ops, options);
    paintLayers(painter, layers, options);
    for (const char32_t c : charactersOf(layers))
      if (drawn.find(c) == std::u32string::npos) drawn.push_back(c);
  }
  painter.end();
  if (printer.outputFormat() == QPrinter::PdfFormat)
    correctPrintedTextMaps(printer.outputFileName(),
                           pixelFont(QString::fromStdString(options.face), 16), drawn);
}

}  // namespace tavimo::platform::qt
