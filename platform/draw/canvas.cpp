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
  // nearbyint rounds in the default mode, to nearest with ties to even.
  const double r = std::nearbyint(v);
  if (!(r > -1e9 && r < 1e9)) return r > 0 ? 1'000'000'000 : -1'000'000'000;  // also NaN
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
  int cells = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = decodeNext(text, i);
    const int w = cp932::width(c);
    const int left = pixel(x + cells * half);
    const int cellWidth = pixel(x + (cells + w) * half) - left;
    if (glyphs_ && c != U' ' && c != U'\u3000') {
      const Glyph& g = glyphs_->glyph(face_, fontPixels_, cellWidth, c);
      raster_.blend(left, pixel(y), g.width, g.height, g.mask.data(), color);
    }
    cells += w;
  }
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
