#include "platform/qt/qt_glyphs.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/qt/fonts.h"

namespace tavimo::platform::qt {

const Glyph& QtGlyphs::glyph(std::string_view face, int pixels, int cellWidth, char32_t c) {
  auto key = std::make_tuple(std::string(face), pixels, cellWidth, c);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;

  const QFont font =
      pixelFont(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), pixels);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUcs4(&c, 1);
  const int height = std::max(metrics.height(), pixels);
  const int width = std::max(cellWidth, 1);

  QImage image(width, height, QImage::Format_Grayscale8);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Centre the glyph in its cell, so a font whose advance differs still sits on the grid.
    const int advance = metrics.horizontalAdvance(text);
    painter.drawText((width - advance) / 2, metrics.ascent(), text);
  }

  Glyph g;
  g.width = width;
  g.height = height;
  g.mask.resize(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < width; ++x) g.mask[static_cast<size_t>(y * width + x)] = line[x] >= 128;
  }
  // A run of underscores is a rule across its cells, as in the Windows gothic faces; this font
  // leaves a gap at each side of its glyph.
  if (c == U'_') {
    for (int y = 0; y < height; ++y) {
      auto row = g.mask.begin() + y * width;
      if (std::any_of(row, row + width, [](std::uint8_t v) { return v != 0; }))
        std::fill(row, row + width, std::uint8_t{1});
    }
  }
  return cache_.emplace(std::move(key), std::move(g)).first->second;
}

}  // namespace tavimo::platform::qt
