// The drawing rules on whole pixels, and the drawing log.

#include "platform/draw/canvas.h"

#include <gtest/gtest.h>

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
