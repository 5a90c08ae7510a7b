// The drawing rules on whole pixels, and the drawing log.

#include "platform/draw/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace tavimo::platform {
namespace {

constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kSilver{192, 192, 192};

struct Fixture {
  Raster raster{640, 521, kSilver};
  DrawingLog log;
  Canvas canvas{raster, nullptr, {}};
  Fixture() { canvas.setLog(&log); }
};

TEST(CanvasRounding, HalvesGoToTheEvenPixel) {
  struct Case {
    double in;
    int out;
  };
  for (auto [in, out] : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{608.08, 608},
                         Case{624.40, 624}, Case{-0.5, 0}, Case{-1.5, -2}, Case{130.96, 131}})
    EXPECT_EQ(Canvas::pixel(in), out) << in;
}

TEST(CanvasRounding, RoundsAsTheCLibraryRoundsInTheDefaultMode) {
  // Quarters, the doubles just beside each half, fractions too small to add to a large value,
  // and the ends of the range, where the pixel is held.
  std::vector<double> values;
  for (int q = -40000; q <= 40000; ++q) {
    const double v = q / 4.0;
    values.insert(values.end(), {v, std::nextafter(v, -1e300), std::nextafter(v, 1e300)});
  }
  for (double v : {0x1p52 - 0.5, 0x1p52 + 1, -0x1p52 + 0.5, 1e9 - 0.5, 1e9 - 0.75, -1e9 + 0.5,
                   -1e9 + 0.25, 0.49999999999999994, -0.49999999999999994})
    values.push_back(v);
  for (double v : values) {
    const double r = std::nearbyint(v);
    const int expected = r >= 1e9    ? 1'000'000'000
                         : r <= -1e9 ? -1'000'000'000
                                     : static_cast<int>(r);
    ASSERT_EQ(Canvas::pixel(v), expected) << std::hexfloat << v;
  }
  EXPECT_EQ(Canvas::pixel(std::nan("")), -1'000'000'000);
  EXPECT_EQ(Canvas::pixel(1e300), 1'000'000'000);
  EXPECT_EQ(Canvas::pixel(-1e300), -1'000'000'000);
}

TEST(CanvasLines, IncludeBothEndPixels) {
  Fixture f;
  f.canvas.line(126, 196, 130, 196, 5);
  for (int x = 126; x <= 130; ++x) EXPECT_EQ(f.raster.at(x, 196), kRed) << x;
  EXPECT_EQ(f.raster.at(125, 196), kSilver);
  EXPECT_EQ(f.raster.at(131, 196), kSilver);

  // Drawn upwards, a vertical stroke still covers both ends.
  f.canvas.line(10.5, 271, 10.5, 257, 5);
  for (int y = 257; y <= 271; ++y) EXPECT_EQ(f.raster.at(10, y), kRed) << y;
  EXPECT_EQ(f.raster.at(10, 256), kSilver);
  EXPECT_EQ(f.raster.at(10, 272), kSilver);
}

TEST(CanvasLines, WithoutAColourUseTheForeColour) {
  Fixture f;
  f.canvas.line(124, 172, 124, 220);
  EXPECT_EQ(f.raster.at(124, 172), (Rgb{0, 0, 0}));
  EXPECT_EQ(f.log.lines().back(), R"({"op":"line","x1":124,"y1":172,"x2":124,"y2":220,"color":0})");
}

TEST(CanvasBoxes, FilledBoxCoversBothCornersAndNothingMore) {
  Fixture f;
  f.canvas.box(1, 139, 636, 510, 15, true);
  EXPECT_EQ(f.raster.at(1, 139), kWhite);
  EXPECT_EQ(f.raster.at(636, 510), kWhite);
  EXPECT_EQ(f.raster.at(0, 139), kSilver);
  EXPECT_EQ(f.raster.at(637, 510), kSilver);
  EXPECT_EQ(f.raster.at(1, 511), kSilver);
  EXPECT_EQ(f.log.lines().back(),
            R"({"op":"box","x1":1,"y1":139,"x2":636,"y2":510,"color":15,"filled":true})");
}

TEST(CanvasBoxes, OutlineLeavesTheInsideAlone) {
  Fixture f;
  f.canvas.box(260, 5, 445, 45, 8, false);
  const Rgb green{0, 128, 0};
  EXPECT_EQ(f.raster.at(260, 5), green);
  EXPECT_EQ(f.raster.at(445, 45), green);
  EXPECT_EQ(f.raster.at(300, 5), green);
  EXPECT_EQ(f.raster.at(300, 20), kSilver);
}

TEST(CanvasBoxes, CornersMayComeInAnyOrder) {
  Fixture f;
  f.canvas.box(20.5, 30, 10, 25.5, 5, true);  // rounds to 20..10 and 30..26
  EXPECT_EQ(f.raster.at(10, 26), kRed);
  EXPECT_EQ(f.raster.at(20, 30), kRed);
  EXPECT_EQ(f.raster.at(21, 30), kSilver);
  EXPECT_EQ(f.raster.at(10, 25), kSilver);
}

TEST(CanvasPoints, SetOnePixelAtTheRoundedPlace) {
  Fixture f;
  f.canvas.point(130.5, 215.5, 5);  // 130 and 216, halves to even
  EXPECT_EQ(f.raster.at(130, 216), kRed);
  EXPECT_EQ(f.raster.at(131, 216), kSilver);
  EXPECT_EQ(f.log.lines().back(), R"({"op":"point","x":130,"y":216,"color":5})");
}

TEST(CanvasClear, FillsWithTheBackColourAndHomesTheCursor) {
  Fixture f;
  f.canvas.box(0, 0, 639, 520, 15, true);
  f.canvas.locate(15, 14);
  f.canvas.clear();
  EXPECT_EQ(f.raster.at(320, 260), kSilver);
  f.canvas.print("x");
  EXPECT_EQ(f.log.lines()[1], R"({"op":"clear","color":14})");
  EXPECT_EQ(f.log.lines().back(),
            R"({"op":"print","col":0,"row":0,"size":16,"textcolor":0,"text":"x"})");
}

// A fill is stored row by row as the rows are drawn on or read: whatever comes after it, the
// pixels are those of a raster read back after every step, which stores each fill at once.
TEST(RasterFill, DrawingAfterAFillGivesThePixelsOfAFillStoredAtOnce) {
  Glyph runs{.width = 5, .height = 3, .mask = {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}};
  addRuns(runs);
  Glyph mask = runs;
  mask.hasRuns = false;
  const Rgb blue{0, 0, 255};
  const std::function<void(Raster&)> steps[] = {
      [](Raster& r) { r.fill(kWhite); },
      [](Raster& r) { r.fillBox(30, 10, 5, 40, kRed); },     // rows 10 to 40, beside their fill
      [](Raster& r) { r.fillBox(-10, 45, 700, 46, kRed); },  // whole rows, clipped
      [&](Raster& r) { r.blend(60, 48, runs, blue); },       // on waiting rows, clipped
      [&](Raster& r) { r.blend(2, 52, mask, blue); },
      [&](Raster& r) { r.blend(2, -1, mask, blue); },  // clipped at the top
      [&](Raster& r) { r.line(0, 0, 63, 59, blue); },  // through filled and waiting rows
      [](Raster& r) { r.fill(kSilver); },
      [](Raster& r) { r.set(3, 59, kRed); },
      [](Raster& r) { r.fillBox(10, 20, 5, 20, kRed); },  // one row
      [](Raster& r) { r.frame(1, 1, 20, 30, kWhite); },
  };
  // Every start of the steps, read only at its end.
  for (size_t n = 1; n <= std::size(steps); ++n) {
    Raster drawn(64, 60, kRed), stored(64, 60, kRed);
    for (size_t i = 0; i < n; ++i) {
      steps[i](drawn);
      steps[i](stored);
      (void)stored.data();
    }
    EXPECT_TRUE(std::equal(drawn.data(), drawn.data() + 64 * 60, stored.data())) << n << " steps";
  }
  Raster waiting(8, 8, kRed);
  waiting.fill(kWhite);
  EXPECT_EQ(waiting.at(3, 3), kWhite);  // a pixel read while its row waits for the fill
}

// Lines along a row or a column are set as runs: the pixels are those of Bresenham's walk, one
// pixel at a time, also where they leave the raster or run backwards.
TEST(RasterLines, RowsAndColumnsGiveThePixelsOfTheWalk) {
  constexpr Rgb kBlue{0, 0, 255};
  const auto walk = [](Raster& r, int x1, int y1, int x2, int y2, Rgb color) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    for (int err = dx + dy;;) {
      r.set(x1, y1, color);
      if (x1 == x2 && y1 == y2) return;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x1 += sx;
      if (e2 <= dx) err += dx, y1 += sy;
    }
  };
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& c :
       {Case{5, 7, 40, 7}, Case{40, 7, 5, 7}, Case{-20, 0, 70, 0}, Case{-20, 59, 3, 59},
        Case{60, 30, 90, 30}, Case{-9, -1, 30, -1}, Case{10, 60, 20, 60}, Case{8, 3, 8, 3},
        Case{12, 5, 12, 50}, Case{12, 50, 12, 5}, Case{0, -30, 0, 90}, Case{63, 58, 63, 70},
        Case{-1, 0, -1, 59}, Case{64, 0, 64, 59}, Case{30, -8, 30, -2}}) {
    Raster drawn(64, 60, kSilver), walked(64, 60, kSilver);
    drawn.fill(kWhite), walked.fill(kWhite);  // rows waiting for the fill, too
    drawn.fillBox(0, 20, 63, 25, kRed), walked.fillBox(0, 20, 63, 25, kRed);
    drawn.line(c.x1, c.y1, c.x2, c.y2, kBlue);
    walk(walked, c.x1, c.y1, c.x2, c.y2, kBlue);
    EXPECT_TRUE(std::equal(drawn.data(), drawn.data() + 64 * 60, walked.data()))
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(CanvasLog, TextsAndPrintsCarryTheirSizeAndColour) {
  Fixture f;
  f.canvas.text(17, 172, "P (身体)---", 5);
  f.canvas.setTextColor(2);
  f.canvas.locate(15, 14);
  f.canvas.print("___");
  f.canvas.print("\"q\"");  // the cursor moved to the next line
  EXPECT_EQ(f.log.lines()[0],
            R"({"op":"text","x":17,"y":172,"size":16,"color":5,"text":"P (身体)---"})");
  EXPECT_EQ(f.log.lines()[1],
            R"({"op":"print","col":15,"row":14,"size":16,"textcolor":2,"text":"___"})");
  EXPECT_EQ(f.log.lines()[2],
            R"({"op":"print","col":0,"row":15,"size":16,"textcolor":2,"text":"\"q\""})");
}

TEST(CanvasClipping, DrawingOffTheSurfaceIsHarmless) {
  Fixture f;
  f.canvas.line(-100, -100, 2000, 2000, 5);
  f.canvas.box(-10, -10, 5000, 5, 5, true);
  f.canvas.point(1e12, -1e12, 5);
  EXPECT_EQ(f.raster.at(0, 0), kRed);
  EXPECT_EQ(f.raster.at(520, 520), kRed);
}

// A glyph source that marks the whole cell, to see where each character lands.
class CellGlyphs : public GlyphSource {
 public:
  const Glyph& glyph(std::string_view, int pixels, int cellWidth, char32_t) override {
    g_ = {cellWidth, pixels, std::vector<std::uint8_t>(static_cast<size_t>(cellWidth * pixels), 1)};
    return g_;
  }

 private:
  Glyph g_;
};

TEST(CanvasText, CharactersSitOnTheHalfWidthGridByByteWidth) {
  Raster raster(640, 521, kSilver);
  CellGlyphs glyphs;
  Canvas canvas(raster, &glyphs, {});
  canvas.setFontSize(12);
  canvas.text(100, 50, "a日b", 5);  // a: 6 px, 日: 12 px, b: 6 px
  EXPECT_EQ(raster.at(100, 50), kRed);
  EXPECT_EQ(raster.at(105, 61), kRed);
  EXPECT_EQ(raster.at(106, 50), kRed);  // 日 starts at 106
  EXPECT_EQ(raster.at(117, 50), kRed);
  EXPECT_EQ(raster.at(118, 50), kRed);  // b starts at 118
  EXPECT_EQ(raster.at(123, 50), kRed);
  EXPECT_EQ(raster.at(124, 50), kSilver);
  EXPECT_EQ(raster.at(100, 62), kSilver);
}

// Glyphs kept with their runs or as bare masks: an underscore is a rule along its cell's two
// bottom rows, any other character one pixel.
class KeptGlyphs : public GlyphSource {
 public:
  explicit KeptGlyphs(bool runs) : runs_(runs) {}
  const Glyph& glyph(std::string_view, int pixels, int cellWidth, char32_t c) override {
    auto& g = kept_[{c, cellWidth}];
    g = {cellWidth, pixels, std::vector<std::uint8_t>(static_cast<size_t>(cellWidth * pixels), 0)};
    if (c == U'_')
      std::fill(g.mask.end() - 2 * cellWidth, g.mask.end(), std::uint8_t{1});
    else
      g.mask[static_cast<size_t>(cellWidth + 1)] = 1;
    if (runs_) addRuns(g);
    return g;
  }

 private:
  bool runs_;
  std::map<std::pair<char32_t, int>, Glyph> kept_;
};

TEST(CanvasText, GlyphsSetByTheirRunsGiveThePixelsOfTheirMasks) {
  // Underscores side by side, broken by other characters and spaces, of two widths, and clipped
  // at the surface's edges; other characters inside and over the edges.
  const struct {
    double x, y;
    const char* text;
  } texts[] = {{10, 100, "____a__ __ー__"},
               {-20, 200, "____日_"},
               {600, 515, "______"},
               {100.5, 300, "_"},
               {0, -10, "__"},
               {200, 50, "日a"},    // wholly inside
               {637, 100, "日"},    // over the right edge
               {300, 506, "a日"}};  // over the bottom edge
  Raster withRuns(640, 521, kSilver), withMasks(640, 521, kSilver);
  KeptGlyphs runs(true), masks(false);
  Canvas a(withRuns, &runs, {}), b(withMasks, &masks, {});
  for (const auto& t : texts) {
    a.text(t.x, t.y, t.text, 5);
    b.text(t.x, t.y, t.text, 5);
  }
  EXPECT_TRUE(std::equal(withRuns.data(), withRuns.data() + 640 * 521, withMasks.data()));
  EXPECT_EQ(withRuns.at(10, 115), kRed);  // the rule is there
  EXPECT_EQ(withRuns.at(10, 113), kSilver);
  for (auto [x, y] : {std::pair{201, 51}, {217, 51}, {638, 101}, {301, 507}, {309, 507}})
    EXPECT_EQ(withRuns.at(x, y), kRed) << x << "," << y;
}

TEST(CanvasText, PrintUsesTheCellsOfTheCurrentFont) {
  Raster raster(640, 521, kSilver);
  CellGlyphs glyphs;
  Canvas canvas(raster, &glyphs, {});
  canvas.setTextColor(4);  // lime
  canvas.locate(15, 14);
  canvas.print("__");
  const Rgb lime{0, 255, 0};
  EXPECT_EQ(raster.at(120, 224), lime);
  EXPECT_EQ(raster.at(135, 239), lime);
  EXPECT_EQ(raster.at(136, 224), kSilver);
  EXPECT_EQ(raster.at(119, 224), kSilver);
}

}  // namespace
}  // namespace tavimo::platform
