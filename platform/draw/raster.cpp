#include "platform/draw/raster.h"

#include <algorithm>
#include <cstdlib>

namespace tavimo::platform {

Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), pack(fill)) {}

Rgb Raster::at(int x, int y) const {
  if (!inside(x, y)) return {};
  const std::uint32_t p = pixels_[static_cast<size_t>(y * width_ + x)];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

void Raster::set(int x, int y, Rgb color) {
  if (inside(x, y)) pixels_[static_cast<size_t>(y * width_ + x)] = pack(color);
}

void Raster::fill(Rgb color) {
  std::fill(pixels_.begin(), pixels_.end(), pack(color));
}

// Bresenham's line, both end pixels included.
void Raster::line(int x1, int y1, int x2, int y2, Rgb color) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x1, y1, color);
    if (x1 == x2 && y1 == y2) return;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void Raster::frame(int x1, int y1, int x2, int y2, Rgb color) {
  line(x1, y1, x2, y1, color);
  line(x2, y1, x2, y2, color);
  line(x2, y2, x1, y2, color);
  line(x1, y2, x1, y1, color);
}

void Raster::fillBox(int x1, int y1, int x2, int y2, Rgb color) {
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_ - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
  const std::uint32_t p = pack(color);
  for (int y = top; y <= bottom; ++y)
    std::fill_n(pixels_.begin() + y * width_ + left, std::max(right - left + 1, 0), p);
}

void Raster::blend(int x, int y, int maskWidth, int maskHeight, const std::uint8_t* mask,
                   Rgb color) {
  // The part of the mask inside the buffer.
  const auto clip = [](long long v, int size) {
    return static_cast<int>(std::clamp(v, 0LL, static_cast<long long>(std::max(size, 0))));
  };
  const int firstCol = clip(-static_cast<long long>(x), maskWidth);
  const int endCol = clip(static_cast<long long>(width_) - x, maskWidth);
  const int firstRow = clip(-static_cast<long long>(y), maskHeight);
  const int endRow = clip(static_cast<long long>(height_) - y, maskHeight);
  const std::uint32_t p = pack(color);
  for (int row = firstRow; row < endRow; ++row) {
    const std::uint8_t* bits = mask + row * maskWidth;
    std::uint32_t* line = pixels_.data() + static_cast<size_t>((y + row) * width_);
    // Without a branch on each pixel, which the shapes of characters make unpredictable.
    for (int col = firstCol; col < endCol; ++col) line[x + col] = bits[col] ? p : line[x + col];
  }
}

}  // namespace tavimo::platform
