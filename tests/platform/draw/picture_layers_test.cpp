// The drawing's layers for vector pictures: their rectangles, painted in order, give the surface's
// own pixels (the underscores' rule included), a shape drawn after a text lies over it, and each
// text keeps its characters in their cells.

#include "platform/draw/picture_layers.h"

#include <gtest/gtest.h>

#include "platform/draw/canvas.h"

namespace tavimo::platform {
namespace {

constexpr Rgb kSilver{192, 192, 192};

// Underscores are a rule across the cell in the glyph's third row from the bottom; other characters
// have no pixels (so that the surface holds shapes and rules only).
class RuleGlyphs : public GlyphSource {
 public:
  const Glyph& glyph(std::string_view, int pixels, int cellWidth, char32_t c) override {
    g_ = {cellWidth, pixels + 1, std::vector<std::uint8_t>(size_t(cellWidth * (pixels + 1)), 0)};
    if (c == U'_') std::fill_n(g_.mask.begin() + (pixels - 2) * cellWidth, cellWidth, 1);
    return g_;
  }

 private:
  Glyph g_;
};

struct Drawn {
  Raster raster{64, 48, kSilver};
  RuleGlyphs glyphs;
  DrawingLog log;
  Canvas canvas{raster, &glyphs, {.back = 14, .fore = 0, .text = 0, .fontPixels = 16}};
  Drawn() { canvas.setLog(&log); }
  std::vector<PictureLayer> layers() {
    return pictureLayers(log.ops(),
                         {.width = 64, .height = 48, .back = 14, .face = "f", .glyphs = &glyphs});
  }
};

Raster painted(const std::vector<PictureLayer>& layers) {
  Raster r(64, 48, Rgb{1, 2, 3});
  for (const auto& layer : layers)
    for (const auto& f : layer.fills)
      for (const auto& rect : f.rects)
        r.fillBox(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1, f.color);
  return r;
}

void expectSamePixels(const Raster& a, const Raster& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      ASSERT_EQ(a.at(x, y), b.at(x, y)) << "at " << x << "," << y;
    }
}

TEST(PictureLayers, PaintedInOrderTheyGiveTheSurfacesPixels) {
  Drawn d;
  d.canvas.box(2, 2, 40, 30, 15, true);
  d.canvas.line(0, 47, 63, 0, 5);
  d.canvas.setTextColor(1);
  d.canvas.locate(1, 1);
  d.canvas.print("_ _A__");        // a rule with gaps, over the shapes
  d.canvas.line(0, 0, 63, 47, 9);  // over the rule
  d.canvas.box(30, 10, 50, 40, 3, false);
  d.canvas.point(33, 20, 7);
  d.canvas.text(3.5, 36.5, "___", 13);  // a rule at a rounded place
  d.canvas.point(70, 20, 7);            // outside: nothing
  const auto layers = d.layers();
  expectSamePixels(painted(layers), d.raster);
  // The line after the printed text begins a layer over it.
  ASSERT_EQ(layers.size(), 2u);
  ASSERT_EQ(layers[0].texts.size(), 1u);
  EXPECT_EQ(layers[0].texts[0].chars, U" A");
  for (const auto& layer : layers) EXPECT_FALSE(layer.fills.empty());
}

TEST(PictureLayers, RunsOfOneColourAreMergedIntoRectangles) {
  Drawn d;
  d.canvas.box(10, 10, 19, 14, 5, false);
  d.canvas.box(30, 10, 39, 14, 5, true);
  const auto layers = d.layers();
  ASSERT_EQ(layers.size(), 1u);
  const auto& fills = layers[0].fills;
  ASSERT_EQ(fills.size(), 2u);  // the back colour, then red
  EXPECT_EQ(fills[1].color, (Rgb{255, 0, 0}));
  // The frame's top and bottom rows, its two sides three rows tall, and the filled box whole.
  EXPECT_EQ(
      fills[1].rects,
      (std::vector<PixelRect>{
          {10, 10, 10, 1}, {30, 10, 10, 5}, {10, 11, 1, 3}, {19, 11, 1, 3}, {10, 14, 10, 1}}));
}

TEST(PictureLayers, TextsKeepTheirCellsAndAShapeAfterThemGoesOver) {
  Drawn d;
  d.canvas.setFontSize(12);
  d.canvas.text(5, 7, "A 漢_b", 2);
  d.canvas.text(0, 20, " \u3000", 2);  // blank: no run
  d.canvas.point(6, 8, 0);
  const auto layers = d.layers();
  ASSERT_EQ(layers.size(), 2u);
  ASSERT_EQ(layers[0].texts.size(), 1u);
  const TextRun& run = layers[0].texts[0];
  EXPECT_EQ(run.chars, U"A 漢b");  // the underscore is the rule
  EXPECT_EQ(run.cells, (std::vector<int>{0, 1, 2, 5}));
  EXPECT_EQ(run.widths, (std::vector<int>{1, 1, 2, 1}));
  EXPECT_EQ(run.left(2), 5 + 2 * 6);
  EXPECT_EQ(run.right(2), 5 + 4 * 6);
  EXPECT_EQ(run.color, (Rgb{0, 0, 128}));
  EXPECT_TRUE(layers[1].texts.empty());
  ASSERT_EQ(layers[1].fills.size(), 1u);
  EXPECT_EQ(layers[1].fills[0].rects, (std::vector<PixelRect>{{6, 8, 1, 1}}));
}

TEST(PictureLayers, AClearCoversEverythingBeforeIt) {
  Drawn d;
  d.canvas.text(0, 0, "x", 0);
  d.canvas.box(0, 0, 9, 9, 5, true);
  d.canvas.clear();
  const auto layers = d.layers();
  ASSERT_EQ(layers.size(), 1u);
  ASSERT_EQ(layers[0].fills.size(), 1u);
  EXPECT_EQ(layers[0].fills[0].color, kSilver);
  EXPECT_EQ(layers[0].fills[0].rects, (std::vector<PixelRect>{{0, 0, 64, 48}}));
}

}  // namespace
}  // namespace tavimo::platform
