#pragma once
// A plain pixel buffer with the drawing rules of the form runtime on whole pixels: lines with
// both end pixels, boxes with both corners. Pixels outside the buffer are clipped.

#include <cstdint>
#include <vector>

#include "platform/colors.h"
#include "platform/draw/glyphs.h"

namespace tavimo::platform {

class Raster {
 public:
  Raster(int width, int height, Rgb fill);

  int width() const { return width_; }
  int height() const { return height_; }
  // 0xFFRRGGBB, row by row: the layout of a 32-bit RGB image.
  const std::uint32_t* data() const {
    if (unfilledRows_ > 0) fillAllRows();
    return pixels_.data();
  }

  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb color) {
    if (!inside(x, y)) return;
    ready(y);
    pixels_[static_cast<size_t>(y * width_ + x)] = pack(color);
  }
  void fill(Rgb color);
  void line(int x1, int y1, int x2, int y2, Rgb color);
  void frame(int x1, int y1, int x2, int y2, Rgb color);
  void fillBox(int x1, int y1, int x2, int y2, Rgb color);
  // Sets the pixels of a coverage mask (non-zero bytes) with its top-left corner at (x, y).
  void blend(int x, int y, int maskWidth, int maskHeight, const std::uint8_t* mask, Rgb color);
  // The same for a glyph: by its runs when it has them, else by its mask.
  void blend(int x, int y, const Glyph& glyph, Rgb color);

 private:
  static std::uint32_t pack(Rgb c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // A fill of the whole raster is stored a row at a time, when the row is first drawn on or
  // read: a chart's clear is followed by a box over most of the surface, whose pixels then need
  // not be stored twice.
  void ready(int y) const {
    if (unfilledRows_ > 0 && unfilled_[static_cast<size_t>(y)]) fillRow(y);
  }
  void fillRow(int y) const;
  void fillAllRows() const;

  int width_, height_;
  mutable std::vector<std::uint32_t> pixels_;
  mutable std::vector<std::uint8_t> unfilled_;  // by row: 1 while the row waits for the fill
  mutable int unfilledRows_ = 0;
  std::uint32_t fill_ = 0;  // the colour of the waiting rows
};

}  // namespace tavimo::platform
