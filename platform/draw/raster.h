#pragma once
// A plain pixel buffer with the drawing rules of the form runtime on whole pixels: lines with
// both end pixels, boxes with both corners. Pixels outside the buffer are clipped.

#include <cstdint>
#include <vector>

#include "platform/colors.h"

namespace tavimo::platform {

class Raster {
 public:
  Raster(int width, int height, Rgb fill);

  int width() const { return width_; }
  int height() const { return height_; }
  // 0xFFRRGGBB, row by row: the layout of a 32-bit RGB image.
  const std::uint32_t* data() const { return pixels_.data(); }

  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb color);
  void fill(Rgb color);
  void line(int x1, int y1, int x2, int y2, Rgb color);
  void frame(int x1, int y1, int x2, int y2, Rgb color);
  void fillBox(int x1, int y1, int x2, int y2, Rgb color);
  // Sets the pixels of a coverage mask (non-zero bytes) with its top-left corner at (x, y).
  void blend(int x, int y, int maskWidth, int maskHeight, const std::uint8_t* mask, Rgb color);

 private:
  static std::uint32_t pack(Rgb c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace tavimo::platform
