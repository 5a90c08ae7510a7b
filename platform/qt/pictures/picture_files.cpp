#include "platform/qt/pictures/picture_files.h"

#include <QBuffer>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "platform/errors.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/pictures/pdf_text_map.h"
#include "platform/qt/pictures/svg_picture.h"

namespace tavimo::platform::qt {

namespace {

constexpr int kDotsPerInch = 96;

QSize pictureSize(const PaintOptions& o) {
  return {static_cast<int>(std::ceil(o.width * o.scale)),
          static_cast<int>(std::ceil(o.height * o.scale))};
}

// The page of a picture of `pixels` at 96 dpi, in whole points rounded up: the PDF writer keeps a
// page in whole points, and one rounded down would cut the picture's last row (521 rows at scale
// 3 are 1172.25 points).
QSizeF pagePoints(QSize pixels) {
  auto points = [](int n) { return std::ceil(n * 72.0 / kDotsPerInch); };
  return {points(pixels.width()), points(pixels.height())};
}

PaintOptions outlines(PaintOptions o) {
  o.outlines = true;
  return o;
}

// The same pixels as an image of colour numbers when there are at most 256 colours (a chart has
// 16), else a null image. A palette PNG of a chart is smaller and quicker to encode than one of
// 24-bit pixels, and reads back as the same picture.
QImage paletteImage(const QImage& image) {
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  QList<QRgb> colors;
  // QImage's width() and height() are calls into the library: asked once, not once a pixel.
  const int width = rgb.width(), height = rgb.height();
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* to = indexed.scanLine(y);
    QRgb last = 0;
    int lastIndex = -1;
    for (int x = 0; x < width; ++x) {
      const QRgb c = from[x];
      if (lastIndex < 0 || c != last) {
        lastIndex = static_cast<int>(colors.indexOf(c));
        if (lastIndex < 0) {
          if (colors.size() == 256) return {};
          lastIndex = static_cast<int>(colors.size());
          colors.push_back(c);
        }
        last = c;
      }
      to[x] = static_cast<uchar>(lastIndex);
    }
  }
  indexed.setColorTable(colors);
  return indexed;
}

}  // namespace

std::string pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QImage palette = image.hasAlphaChannel() ? QImage() : paletteImage(image);
  if (!(palette.isNull() ? image : palette).save(&buffer, "PNG"))
    throw RuntimeError("cannot encode the picture as PNG");
  return bytes.toStdString();
}

std::string svgOf(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  return svgPicture(layersOf(ops, options), options);
}

std::string pdfOf(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  return pdfOfPages({ops}, options);
}

std::string pdfOfPages(const std::vector<std::vector<DrawingOp>>& pages,
                       const PaintOptions& options) {
  if (pages.empty()) throw RuntimeError("a PDF file of no page");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kDotsPerInch);
  const QSize size = pictureSize(options);
  pdf.setPageSize(QPageSize(pagePoints(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator(QStringLiteral("Tavimo"));
  QPainter painter;
  if (!painter.begin(&pdf)) throw RuntimeError("cannot start a PDF picture");
  std::u32string drawn;  // the characters of every page, for the one font they share
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !pdf.newPage()) throw RuntimeError("cannot start a PDF page");
    const auto layers = layersOf(pages[i], options);
    paintLayers(painter, layers, outlines(options));
    for (const char32_t c : charactersOf(layers))
      if (drawn.find(c) == std::u32string::npos) drawn.push_back(c);
  }
  painter.end();
  std::string file = bytes.toStdString();
  correctTextMaps(file, pixelFont(QString::fromStdString(options.face), 16), drawn);
  return file;
}

}  // namespace tavimo::platform::qt
