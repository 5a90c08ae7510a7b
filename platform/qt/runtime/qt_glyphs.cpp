/*
 * Paints characters with Qt into masks of one byte a pixel and keeps every result for reuse. A
 * lookup goes from the face's name to its small array of recent glyphs, then to its hash table,
 * and paints only when both miss. Fonts are kept per pixel size in the same way. Callers and the
 * array hold plain addresses into the table, so its entries must not be erased.
 */
#include "platform/qt/runtime/qt_glyphs.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/qt/base/fonts.h"

namespace tavimo::platform::qt {

// Puts the two sizes side by side: 16 pixels and width 8 give 0x0000001000000008. Casting through
// 32 bits keeps a negative width from spilling ones into the upper half.
size_t QtGlyphs::KeyHash::operator()(const Key& k) const noexcept {
  const auto size = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.pixels)) << 32) |
                    static_cast<std::uint32_t>(k.cellWidth);
  return std::hash<std::uint64_t>{}(size * 0x9E3779B97F4A7C15ull ^ k.c);
}

QtGlyphs::Face& QtGlyphs::face(std::string_view name) {
  if (last_ && last_->name == name) return *last_;
  for (auto& f : faces_)
    if (f->name == name) return *(last_ = f.get());
  auto added = std::make_unique<Face>();
  added->name = name;
  faces_.push_back(std::move(added));
  return *(last_ = faces_.back().get());
}

const Glyph& QtGlyphs::glyph(std::string_view faceName, int pixels, int cellWidth, char32_t c) {
  Face& f = face(faceName);
  const Key key{pixels, cellWidth, c};
  // Masking with size() - 1 picks a slot only because 256 is a power of two. For 'A' (0x41), 16
  // pixels and width 8: 0x41 ^ 0x200 ^ 0x40 is 0x201, so slot 1.
  auto& [recentKey, recent] = f.recent[(c ^ (static_cast<unsigned>(pixels) << 5) ^
                                        (static_cast<unsigned>(cellWidth) << 3)) &
                                       (f.recent.size() - 1)];
  // An unused slot holds an all-zero key, so the pointer must be tested as well.
  if (recent && recentKey == key) return *recent;
  auto it = f.glyphs.find(key);
  if (it == f.glyphs.end())
    it = f.glyphs.emplace(key, paint(font(f, pixels), pixels, cellWidth, c)).first;
  recentKey = key, recent = &it->second;
  return it->second;
}

const QtGlyphs::Font& QtGlyphs::font(Face& face, int pixels) {
  if (auto it = face.fonts.find(pixels); it != face.fonts.end()) return it->second;
  const QFont font = pixelFont(
      QString::fromUtf8(face.name.data(), static_cast<qsizetype>(face.name.size())), pixels);
  return face.fonts.emplace(pixels, Font{font, QFontMetrics(font)}).first->second;
}

Glyph QtGlyphs::paint(const Font& f, int pixels, int cellWidth, char32_t c) {
  const QFont& font = f.font;
  const QFontMetrics& metrics = f.metrics;
  const QString text = QString::fromUcs4(&c, 1);
  const int height = std::max(metrics.height(), pixels);
  const int width = std::max(cellWidth, 1);

  QImage image(width, height, QImage::Format_Grayscale8);
  // A new QImage has undefined contents.
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Centre the glyph in its cell, so a font whose advance differs still sits on the grid.
    const int advance = metrics.horizontalAdvance(text);
    // The y given to drawText is the baseline. Width 8 and advance 6 start at x = 1; advance 10
    // starts at -1 and is clipped at both edges.
    painter.drawText((width - advance) / 2, metrics.ascent(), text);
  }

  Glyph g;
  g.width = width;
  g.height = height;
  g.mask.resize(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    // Image rows may be padded, the mask's are not, so each row is fetched by itself.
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
  // Comes last, so that it sees the filled underscore rows.
  addRuns(g);
  return g;
}

}  // namespace tavimo::platform::qt
