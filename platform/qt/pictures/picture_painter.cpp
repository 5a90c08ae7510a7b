/*
 * Paints drawing operations through a QPainter. paintOps turns them into layers with layersOf, and
 * paintLayers hands each layer's fills and then its texts to a LayerPainter. On a raster the
 * LayerPainter multiplies coordinates by the scale itself and draws texts from glyph masks. With
 * outlines it keeps surface coordinates, leaves the scale to the painter and draws texts as glyph
 * runs. A scale must be applied in just one of the two places.
 */
#include "platform/qt/pictures/picture_painter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/colors.h"
#include "platform/draw/canvas.h"
#include "platform/qt/base/fonts.h"

namespace tavimo::platform::qt {

namespace {

QColor qcolor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// Holds the painter and the options by reference, so both must outlive it. Its fonts are kept for
// one paintLayers call.
class LayerPainter {
 public:
  // On a raster every surface pixel is a square of `scale` pixels. PDF and printers (texts from
  // outlines) get the scale as the painter's transformation instead, which paintOps sets, and
  // the surface's own coordinates.
  LayerPainter(QPainter& painter, const PaintOptions& o)
      : p_(painter), o_(o), s_(o.outlines ? 1 : o.scale) {}

  void fill(const PixelFill& f) {
    const QColor c = qcolor(f.color);
    if (!o_.outlines) {
      // At scale 1.5 a rectangle with x 2 and width 3 is filled from 3 to 7.5.
      for (const auto& r : f.rects)
        p_.fillRect(QRectF(r.x * s_, r.y * s_, r.width * s_, r.height * s_), c);
      return;
    }
    // One path a colour: a PDF fills it at once.
    QPainterPath path;
    // The path has Qt's default odd-even fill rule, so the rectangles of one fill must not
    // overlap: a spot covered twice would stay unpainted.
    for (const auto& r : f.rects) path.addRect(r.x, r.y, r.width, r.height);
    p_.fillPath(path, c);
  }

  void text(const TextRun& run) {
    if (o_.outlines) {
      outlineRun(run);
      return;
    }
    // Both kinds of space have no ink, so no mask is fetched for them. outlineRun keeps them,
    // since there they part the words of the text.
    for (size_t i = 0; i < run.chars.size(); ++i)
      if (run.chars[i] != U' ' && run.chars[i] != U'\u3000') maskGlyph(run, i);
  }

 private:
  void maskGlyph(const TextRun& run, size_t i) {
    if (!o_.glyphs) return;
    // The width is taken between the two edges after each became a whole pixel, not converted by
    // itself, so cells that share an edge meet without a gap or an overlap.
    const int x = Canvas::pixel(run.left(i) * s_), y = Canvas::pixel(run.y * s_);
    const int cellWidth = Canvas::pixel(run.right(i) * s_) - x;
    const Glyph& g =
        o_.glyphs->glyph(o_.face, Canvas::pixel(run.size * s_), cellWidth, run.chars[i]);
    p_.drawImage(QPointF(x, y), maskImage(g, run.color));
  }

  // The mask holds one byte a pixel, row after row: at width 8, row 2 starts at byte 16. Ink
  // becomes the opaque colour and the rest stays transparent, so what lies under the text shows
  // through. The size is at least 1 x 1, as a QImage without width or height is a null image.
  static QImage maskImage(const Glyph& g, Rgb color) {
    QImage image(std::max(g.width, 1), std::max(g.height, 1), QImage::Format_ARGB32);
    image.fill(0);
    const QRgb on = qRgb(color.r, color.g, color.b);
    for (int row = 0; row < g.height; ++row) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
      const std::uint8_t* bits = g.mask.data() + row * g.width;
      for (int col = 0; col < g.width; ++col) line[col] = bits[col] ? on : 0;
    }
    return image;
  }

  // The whole text as one run of glyphs, each centred in its cell as the masks are: a PDF keeps
  // it as one piece of text, its words whole.
  void outlineRun(const TextRun& run) {
    const OutlineFont& f = outlineFont(run.size);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    p_.setPen(qcolor(run.color));
    for (size_t i = 0; i < run.chars.size(); ++i) {
      const QString ch = QString::fromUcs4(&run.chars[i], 1);
      const QList<quint32> glyph = f.raw.glyphIndexesForString(ch);
      // Index 0 is a font's glyph for a missing character. A count other than one could not be
      // paired with the single position of this cell.
      if (glyph.size() != 1 || glyph[0] == 0) {
        // Not in the face: drawn by itself, from a font that has it.
        p_.setFont(f.font);
        p_.drawText(glyphOrigin(run, i, f.metrics), ch);
        continue;
      }
      glyphs.push_back(glyph[0]);
      positions.push_back(glyphOrigin(run, i, f.metrics));
    }
    // Empty when the text has no characters or each was drawn by itself above.
    if (glyphs.isEmpty()) return;
    QGlyphRun glyphRun;
    glyphRun.setRawFont(f.raw);
    glyphRun.setGlyphIndexes(glyphs);
    glyphRun.setPositions(positions);
    // The positions are already surface coordinates, so the run's own origin adds nothing.
    p_.drawGlyphRun(QPointF(0, 0), glyphRun);
  }

  // The face at a size, made once for all its texts.
  struct OutlineFont {
    QFont font;
    QFontMetrics metrics;
    QRawFont raw;
  };
  // The reference stays valid while other sizes are added, because a map does not move its
  // elements.
  const OutlineFont& outlineFont(int size) {
    auto found = fonts_.find(size);
    if (found == fonts_.end()) {
      QFont font = pixelFont(QString::fromStdString(o_.face), size);
      found = fonts_.emplace(size, OutlineFont{font, QFontMetrics(font), QRawFont::fromFont(font)})
                  .first;
    }
    return found->second;
  }

  QPainter& p_;
  const PaintOptions& o_;
  double s_;
  std::map<int, OutlineFont> fonts_;
};

}  // namespace

// The metrics must be those of the text's own size, and the result is in unscaled surface pixels.
// A cell from 16 to 32 with an advance of 10 gives x 19. An advance of 20 gives 14, so a glyph too
// wide sticks out equally on both sides.
QPoint glyphOrigin(const TextRun& run, size_t i, const QFontMetrics& metrics) {
  const int left = Canvas::pixel(run.left(i)), right = Canvas::pixel(run.right(i));
  const int advance = metrics.horizontalAdvance(QString::fromUcs4(&run.chars[i], 1));
  return {left + (right - left - advance) / 2, Canvas::pixel(run.y) + metrics.ascent()};
}

// The scale is not passed on: layers are in surface pixels at any scale.
std::vector<PictureLayer> layersOf(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  return pictureLayers(ops, {.width = options.width,
                             .height = options.height,
                             .back = options.back,
                             .face = options.face,
                             .glyphs = options.glyphs});
}

void paintOps(QPainter& painter, const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  paintLayers(painter, layersOf(ops, options), options);
}

void paintLayers(QPainter& painter, const std::vector<PictureLayer>& layers,
                 const PaintOptions& options) {
  // Clip, render hint, pen, font and scale all change below; the restore at the end gives the
  // caller its own back.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double s = options.scale;
  // Set before the painter is scaled, hence the multiplied size. Intersecting keeps a narrower
  // clip of the caller, such as the one printPages sets for the rows it shows.
  painter.setClipRect(QRectF(0, 0, options.width * s, options.height * s), Qt::IntersectClip);
  if (options.outlines) painter.scale(s, s);
  LayerPainter out(painter, options);
  // The order is what covers what: a layer's texts lie over its fills, and a later layer over
  // both.
  for (const auto& layer : layers) {
    for (const auto& f : layer.fills) out.fill(f);
    for (const auto& t : layer.texts) out.text(t);
  }
  painter.restore();
}

QImage paintedImage(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  QImage image(static_cast<int>(std::ceil(options.width * options.scale)),
               static_cast<int>(std::ceil(options.height * options.scale)), QImage::Format_RGB32);
  QPainter painter(&image);
  paintOps(painter, ops, options);
  return image;
}

}  // namespace tavimo::platform::qt
