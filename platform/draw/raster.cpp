#include "platform/draw/raster.h"

#include <algorithm>
#include <cstdlib>

namespace tavimo::platform {

// Clearing the surface and filling its boxes is most of the time of a chart's pixels (the clear
// and the chart's back box are 570 000 pixels): where the processor has AVX2 they are stored
// 32 bytes at a time, twice what the baseline instruction set stores.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define TAVIMO_WIDE_STORES __attribute__((target_clones("avx2", "default")))
#else
#define TAVIMO_WIDE_STORES
#endif

namespace {

TAVIMO_WIDE_STORES void fillPixels(std::uint32_t* first, size_t count, std::uint32_t pixel) {
  std::fill_n(first, count, pixel);
}

}  // namespace

Raster::Raster(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width * height), pack(fill)),
      unfilled_(static_cast<size_t>(std::max(height, 0)), 0) {}

void Raster::fillRow(int y) const {
  fillPixels(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
             static_cast<size_t>(width_), fill_);
  unfilled_[static_cast<size_t>(y)] = 0;
  --unfilledRows_;
}

void Raster::fillAllRows() const {
  for (int y = 0; y < height_ && unfilledRows_ > 0; ++y) ready(y);
}

Rgb Raster::at(int x, int y) const {
  if (!inside(x, y)) return {};
  ready(y);
  const std::uint32_t p = pixels_[static_cast<size_t>(y * width_ + x)];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

void Raster::fill(Rgb color) {
  fill_ = pack(color);
  std::fill(unfilled_.begin(), unfilled_.end(), std::uint8_t{1});
  unfilledRows_ = height_;
}

// Bresenham's line, both end pixels included. A line along a row or a column sets the same
// pixels as a run (the chart's marks are strokes down a column): clipped once, not per pixel.
void Raster::line(int x1, int y1, int x2, int y2, Rgb color) {
  if (y1 == y2) {
    if (y1 < 0 || y1 >= height_) return;
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_ - 1);
    if (right < left) return;
    ready(y1);
    std::fill_n(pixels_.data() + static_cast<size_t>(y1) * static_cast<size_t>(width_) + left,
                right - left + 1, pack(color));
    return;
  }
  if (x1 == x2) {
    if (x1 < 0 || x1 >= width_) return;
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
    const std::uint32_t p = pack(color);
    for (int y = top; y <= bottom; ++y) {
      ready(y);
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x1)] = p;
    }
    return;
  }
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
  if (right < left) return;
  for (int y = top; y <= bottom; ++y) {
    std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    if (unfilledRows_ > 0 && unfilled_[static_cast<size_t>(y)]) {
      // The waiting fill only beside the box.
      fillPixels(row, static_cast<size_t>(left), fill_);
      fillPixels(row + right + 1, static_cast<size_t>(width_ - right - 1), fill_);
      unfilled_[static_cast<size_t>(y)] = 0;
      --unfilledRows_;
    }
    fillPixels(row + left, static_cast<size_t>(right - left + 1), p);
  }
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
    ready(y + row);
    const std::uint8_t* bits = mask + row * maskWidth;
    std::uint32_t* line = pixels_.data() + static_cast<size_t>((y + row) * width_);
    // Without a branch on each pixel, which the shapes of characters make unpredictable.
    for (int col = firstCol; col < endCol; ++col) line[x + col] = bits[col] ? p : line[x + col];
  }
}

void Raster::blend(int x, int y, const Glyph& glyph, Rgb color) {
  if (!glyph.hasRuns) {
    blend(x, y, glyph.width, glyph.height, glyph.mask.data(), color);
    return;
  }
  const std::uint32_t p = pack(color);
  if (x >= 0 && y >= 0 && glyph.width <= width_ - x && glyph.height <= height_ - y) {
    // Wholly inside, as nearly every character is: no clipping of each run.
    for (int row = 0; row < glyph.height; ++row) ready(y + row);
    std::uint32_t* const corner =
        pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + x;
    for (const Glyph::Run& run : glyph.runs) {
      std::uint32_t* const first = corner + run.row * width_ + run.first;
      for (int i = 0; i < run.length; ++i) first[i] = p;
    }
    return;
  }
  const long long right = static_cast<long long>(width_) - x;  // the columns inside: [-x, right)
  for (const Glyph::Run& run : glyph.runs) {
    const long long row = static_cast<long long>(y) + run.row;
    if (row < 0 || row >= height_) continue;
    const long long first = std::max<long long>(run.first, -static_cast<long long>(x));
    const long long end = std::min<long long>(run.first + run.length, right);
    if (first >= end) continue;
    ready(static_cast<int>(row));
    std::fill_n(pixels_.data() + row * width_ + x + first, end - first, p);
  }
}

}  // namespace tavimo::platform
