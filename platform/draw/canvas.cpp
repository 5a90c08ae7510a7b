#include "platform/draw/canvas.h"

#include <cmath>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace tavimo::platform {

Canvas::Canvas(Raster& raster, GlyphSource* glyphs, Colors colors)
    : raster_(raster),
      glyphs_(glyphs),
      back_(colors.back),
      fore_(colors.fore),
      textColor_(colors.text),
      fontPixels_(colors.fontPixels),
      face_(std::move(colors.face)) {}

int Canvas::pixel(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1'000'000'000 : -1'000'000'000;  // also NaN
  // Adding 2^52 and taking it away rounds in the default mode, to nearest with ties to even, as
  // nearbyint does, but without a call into the C library for every coordinate (without SSE4.1
  // the compiler does not inline nearbyint).
  constexpr double k = 4503599627370496.0;
  const double r = std::copysign((std::fabs(v) + k) - k, v);
  return static_cast<int>(r);
}

void Canvas::clear() {
  raster_.fill(graphicsColor(back_));
  column_ = row_ = 0;
  if (log_) log_->clear(back_);
  touched();
}

void Canvas::line(double x1, double y1, double x2, double y2, int color) {
  const int a = pixel(x1), b = pixel(y1), c = pixel(x2), d = pixel(y2);
  raster_.line(a, b, c, d, graphicsColor(color));
  if (log_) log_->line(a, b, c, d, color);
  touched();
}

void Canvas::line(double x1, double y1, double x2, double y2) {
  line(x1, y1, x2, y2, fore_);
}

void Canvas::box(double x1, double y1, double x2, double y2, int color, bool filled) {
  const int a = pixel(x1), b = pixel(y1), c = pixel(x2), d = pixel(y2);
  if (filled)
    raster_.fillBox(a, b, c, d, graphicsColor(color));
  else
    raster_.frame(a, b, c, d, graphicsColor(color));
  if (log_) log_->box(a, b, c, d, color, filled);
  touched();
}

void Canvas::point(double x, double y, int color) {
  const int a = pixel(x), b = pixel(y);
  raster_.set(a, b, graphicsColor(color));
  if (log_) log_->point(a, b, color);
  touched();
}

int Canvas::paintText(double x, double y, std::string_view text, Rgb color) {
  const double half = fontPixels_ / 2.0;
  const int top = pixel(y);
  int cells = 0;
  // A run of one character (the row lines' underscores) looks its glyph up once, and when the
  // glyph fills its rows, the cells side by side are set as one rule. Every glyph of a text has
  // its colour, so the order in which their pixels are set does not matter.
  const Glyph* last = nullptr;
  char32_t lastChar = 0;
  int lastWidth = 0;
  const Glyph* rule = nullptr;
  int ruleLeft = 0, ruleWidth = 0;
  const auto setRule = [&] {
    if (!rule) return;
    for (const Glyph::Run& r : rule->runs)
      raster_.fillBox(ruleLeft, top + r.row, ruleLeft + ruleWidth - 1, top + r.row, color);
    rule = nullptr;
  };
  // Each cell's right edge is the next one's left edge: worked out once.
  int nextLeft = pixel(x + cells * half);
  for (size_t i = 0; i < text.size();) {
    const char32_t c = decodeNext(text, i);
    const int w = cp932::width(c);
    const int left = nextLeft;
    nextLeft = pixel(x + (cells + w) * half);
    const int cellWidth = nextLeft - left;
    cells += w;
    if (!glyphs_ || c == U' ' || c == U'\u3000') continue;
    if (!last || c != lastChar || cellWidth != lastWidth) {
      last = &glyphs_->glyph(face_, fontPixels_, cellWidth, c);
      lastChar = c;
      lastWidth = cellWidth;
    }
    if (!last->fillsRows) {
      raster_.blend(left, top, *last, color);
    } else if (rule == last && ruleLeft + ruleWidth == left) {
      ruleWidth += last->width;
    } else {
      setRule();
      rule = last, ruleLeft = left, ruleWidth = last->width;
    }
  }
  setRule();
  return cells;
}

void Canvas::text(double x, double y, std::string_view text, int color) {
  paintText(x, y, text, graphicsColor(color));
  if (log_) log_->text(pixel(x), pixel(y), fontPixels_, color, text);
  touched();
}

void Canvas::print(std::string_view text) {
  const double half = fontPixels_ / 2.0;
  paintText(column_ * half, static_cast<double>(row_ * fontPixels_), text, textColor(textColor_));
  if (log_) log_->print(column_, row_, fontPixels_, textColor_, text);
  column_ = 0;
  ++row_;
  touched();
}

}  // namespace tavimo::platform
