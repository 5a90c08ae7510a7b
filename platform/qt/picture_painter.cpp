#include "platform/qt/picture_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/cp932.h"
#include "platform/qt/fonts.h"
#include "platform/utf8.h"

namespace tavimo::platform::qt {

namespace {

QColor qcolor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

class OpPainter {
 public:
  // On a raster every surface pixel is a square of `scale` pixels. SVG, PDF and printers
  // (texts from outlines) get the scale as the painter's transformation instead, which the
  // caller has set, and the surface's own coordinates.
  OpPainter(QPainter& painter, const PaintOptions& o)
      : p_(painter), o_(o), s_(o.glyphs ? o.scale : 1) {}

  void clear(int color) {
    if (o_.glyphs)
      p_.fillRect(QRectF(0, 0, o_.width * s_, o_.height * s_), qrgb(color));
    else
      cells(0, 0, o_.width, o_.height, qrgb(color));
  }

  // The pixels of the surface's line (Bresenham's, both ends), merged into runs along a row or
  // a column.
  void line(int x1, int y1, int x2, int y2, int color) {
    const QColor c = qrgb(color);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int runX = x1, runY = y1, runW = 1, runH = 1;  // the run being gathered
    for (;;) {
      if (x1 == x2 && y1 == y2) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x1 += sx;
      if (e2 <= dx) err += dx, y1 += sy;
      const int left = std::min(runX, x1), top = std::min(runY, y1);
      if (y1 == runY && runH == 1 && (x1 == runX - 1 || x1 == runX + runW)) {
        runX = left, ++runW;
      } else if (x1 == runX && runW == 1 && (y1 == runY - 1 || y1 == runY + runH)) {
        runY = top, ++runH;
      } else {
        cells(runX, runY, runW, runH, c);
        runX = x1, runY = y1, runW = runH = 1;
      }
    }
    cells(runX, runY, runW, runH, c);
  }

  void box(int x1, int y1, int x2, int y2, int color, bool filled) {
    if (!filled) {
      line(x1, y1, x2, y1, color);
      line(x2, y1, x2, y2, color);
      line(x2, y2, x1, y2, color);
      line(x1, y2, x1, y1, color);
      return;
    }
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    cells(left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1, qrgb(color));
  }

  void point(int x, int y, int color) { cells(x, y, 1, 1, qrgb(color)); }

  // Each character in its cell of the half-width grid, as the surface places it.
  void text(double x, double y, int size, Rgb color, const std::string& text) {
    const double half = size / 2.0;
    int n = 0;
    for (size_t i = 0; i < text.size();) {
      const char32_t c = decodeNext(text, i);
      const int w = cp932::width(c);
      if (c != U' ' && c != U'\u3000') {
        if (o_.glyphs)
          maskGlyph(x + n * half, y, x + (n + w) * half, size, color, c);
        else
          outlineGlyph(Canvas::pixel(x + n * half), Canvas::pixel(y),
                       Canvas::pixel(x + (n + w) * half), size, color, c);
      }
      n += w;
    }
  }

 private:
  static QColor qrgb(int color) { return qcolor(graphicsColor(color)); }

  void cells(int x, int y, int w, int h, const QColor& c) {
    const QRectF r(x * s_, y * s_, w * s_, h * s_);
    if (o_.glyphs) {
      p_.fillRect(r, c);
      return;
    }
    // An SVG or PDF starts a new group or graphics state at every change of pen, brush or font,
    // and fillRect changes pen and brush twice: each is set only when it changes.
    if (pen_ != Pen::None) {
      p_.setPen(Qt::NoPen);
      pen_ = Pen::None;
    }
    if (!brushSet_ || c != brush_) {
      p_.setBrush(c);
      brush_ = c;
      brushSet_ = true;
    }
    p_.drawRect(r);
  }

  void maskGlyph(double left, double top, double right, int size, Rgb color, char32_t c) {
    if (c == U'_') {
      // A rule across its cell: the surface's own, each pixel a square, as lines are.
      const int x = Canvas::pixel(left), y = Canvas::pixel(top);
      const Glyph& g = o_.glyphs->glyph(o_.face, size, Canvas::pixel(right) - x, c);
      p_.drawImage(QRectF(x * s_, y * s_, g.width * s_, g.height * s_), maskImage(g, color));
      return;
    }
    const int x = Canvas::pixel(left * s_), y = Canvas::pixel(top * s_);
    const int cellWidth = Canvas::pixel(right * s_) - x;
    const Glyph& g = o_.glyphs->glyph(o_.face, Canvas::pixel(size * s_), cellWidth, c);
    p_.drawImage(QPointF(x, y), maskImage(g, color));
  }

  static QImage maskImage(const Glyph& g, Rgb color) {
    // An image with a side of 0 would be null, so an empty glyph becomes one transparent pixel.
    QImage image(std::max(g.width, 1), std::max(g.height, 1), QImage::Format_ARGB32);
    image.fill(0);
    const QRgb on = qRgb(color.r, color.g, color.b);
    for (int row = 0; row < g.height; ++row) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
      // The mask has one byte a pixel and no padding between rows: at width 8, row 2 starts at
      // byte 16. Bytes of 0 leave the pixel transparent, so the fills below show through.
      const std::uint8_t* bits = g.mask.data() + row * g.width;
      for (int col = 0; col < g.width; ++col) line[col] = bits[col] ? on : 0;
    }
    return image;
  }

  // The face at a size, made once for all its characters.
  struct SizedFont {
    QFont font;
    QFontMetrics metrics;
  };
  const SizedFont& sizedFont(int size) {
    auto found = fonts_.find(size);
    if (found == fonts_.end()) {
      QFont font = pixelFont(QString::fromStdString(o_.face), size);
      found = fonts_.emplace(size, SizedFont{font, QFontMetrics(font)}).first;
    }
    return found->second;
  }

  void outlineGlyph(int left, int top, int right, int size, Rgb color, char32_t c) {
    const auto& [font, metrics] = sizedFont(size);
    const QString ch = QString::fromUcs4(&c, 1);
    if (c == U'_') {  // a rule across its cell, as the masks have it
      const QRect ink = metrics.boundingRect(QChar(u'_'));
      cells(left, top + metrics.ascent() + ink.top(), right - left, ink.height(), qcolor(color));
      return;
    }
    const QColor ink = qcolor(color);
    if (pen_ != Pen::Colour || ink != penColour_) {
      p_.setPen(ink);
      pen_ = Pen::Colour;
      penColour_ = ink;
    }
    if (size != fontSize_) {
      p_.setFont(font);
      fontSize_ = size;
    }
    p_.drawText(left + (right - left - metrics.horizontalAdvance(ch)) / 2, top + metrics.ascent(),
                ch);
  }

  QPainter& p_;
  const PaintOptions& o_;
  double s_;
  // What the painter has been given, in outline mode.
  enum class Pen { Unknown, None, Colour } pen_ = Pen::Unknown;
  QColor penColour_, brush_;
  bool brushSet_ = false;
  int fontSize_ = 0;
  std::map<int, SizedFont> fonts_;
};

}  // namespace

void paintOps(QPainter& painter, const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double s = options.scale;
  painter.setClipRect(QRectF(0, 0, options.width * s, options.height * s), Qt::IntersectClip);
  if (!options.glyphs) painter.scale(s, s);
  OpPainter out(painter, options);
  out.clear(options.back);
  for (const auto& op : ops) {
    switch (op.kind) {
      case DrawingOp::Kind::Clear:
        out.clear(op.color);
        break;
      case DrawingOp::Kind::Line:
        out.line(op.x1, op.y1, op.x2, op.y2, op.color);
        break;
      case DrawingOp::Kind::Box:
        out.box(op.x1, op.y1, op.x2, op.y2, op.color, op.filled);
        break;
      case DrawingOp::Kind::Point:
        out.point(op.x1, op.y1, op.color);
        break;
      case DrawingOp::Kind::Text:
        out.text(op.x1, op.y1, op.size, graphicsColor(op.color), op.text);
        break;
      case DrawingOp::Kind::Print:
        out.text(op.x1 * (op.size / 2.0), static_cast<double>(op.y1 * op.size), op.size,
                 textColor(op.color), op.text);
        break;
    }
  }
  painter.restore();
}

QImage paintedImage(const std::vector<DrawingOp>& ops, const PaintOptions& options) {
  // RGB32 has no alpha channel, so pngOf() can try a palette for this picture.
  QImage image(static_cast<int>(std::ceil(options.width * options.scale)),
               static_cast<int>(std::ceil(options.height * options.scale)), QImage::Format_RGB32);
  QPainter painter(&image);
  paintOps(painter, ops, options);
  return image;
}

}  // namespace tavimo::platform::qt
