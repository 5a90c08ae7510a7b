/*
 * Encodes pictures as the bytes of PNG, SVG or PDF files. PNG takes a finished image, while SVG
 * and PDF take drawing operations that layersOf first turns into layers. Only the PDF's bytes are
 * changed after writing, so that its text reads as the characters drawn.
 */
#include "platform/qt/picture_files.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "platform/errors.h"
#include "platform/qt/fonts.h"
#include "platform/qt/pdf_text_map.h"
#include "platform/qt/svg_picture.h"

namespace tavimo::platform::qt {

namespace {

constexpr int kDotsPerInch = 96;

// Rounded up so that a part of a pixel still gets a whole one: 521 rows at scale 1.5 are 781.5,
// giving 782.
QSize pictureSize(const PaintOptions& o) {
  return {static_cast<int>(std::ceil(o.width * o.scale)),
          static_cast<int>(std::ceil(o.height * o.scale))};
}

// Works on a copy, so the caller's options keep their own setting.
PaintOptions outlines(PaintOptions o) {
  o.outlines = true;
  return o;
}

}  // namespace

std::string pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw RuntimeError("cannot encode the picture as PNG");
  return bytes.toStdString();
}

std::string svgOf(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  return svgPicture(layersOf(ops, options), options);
}

std::string pdfOf(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kDotsPerInch);
  const QSize size = pictureSize(options);
  pdf.setPageSize(QPageSize(QSizeF(size) / kDotsPerInch, QPageSize::Inch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator(QStringLiteral("Tavimo"));
  QPainter painter;
  if (!painter.begin(&pdf)) throw RuntimeError("cannot start a PDF picture");
  const auto layers = layersOf(ops, options);
  paintLayers(painter, layers, outlines(options));
  // Ending the painter writes the rest of the PDF, so the bytes are copied only after it.
  painter.end();
  std::string file = bytes.toStdString();
  correctTextMaps(file, pixelFont(QString::fromStdString(options.face), 16), charactersOf(layers));
  return file;
}

}  // namespace tavimo::platform::qt
