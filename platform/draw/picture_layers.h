#pragma once
// A drawing log's operations as a picture for vector drawing: in each layer, the pixels the
// surface's shapes set, merged into rectangles of one colour, then the texts drawn over them, each
// as one run of characters in their cells. A layer ends where a shape follows a text, so painting
// the layers in order covers what the operations covered, in the same order.
//
// The shapes are drawn by the surface's own raster rules, so the rectangles hold the very pixels
// the surface sets. The underscores of a text are a rule across their cells (the row lines under
// the chart's rows): their pixels come from the glyph source's masks and are part of the shapes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.h"
#include "platform/draw/drawing_log.h"
#include "platform/draw/glyphs.h"

namespace tavimo::platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels of one colour in a layer, row by row, each rectangle as tall as its run of
// identical rows.
struct PixelFill {
  Rgb color;
  std::vector<PixelRect> rects;
};

// One text operation: its characters (underscores left out) in their half-width grid cells.
struct TextRun {
  int size = 0;  // the character height in pixels
  Rgb color;
  double x = 0, y = 0;   // where the text was drawn: its first cell's top left, before rounding
  std::u32string chars;  // spaces included: they keep the words apart
  std::vector<int> cells, widths;  // each character's first half-width cell, and its cells

  // The edges of character i's cell, before rounding (Canvas::pixel rounds them as the surface).
  double left(size_t i) const { return x + cells[i] * (size / 2.0); }
  double right(size_t i) const { return x + (cells[i] + widths[i]) * (size / 2.0); }
};

struct PictureLayer {
  std::vector<PixelFill> fills;  // painted first, one colour after another (they never overlap)
  std::vector<TextRun> texts;    // then these, in order
};

struct LayerSource {
  int width = 0, height = 0;      // the surface
  int back = 14;                  // its graphics colour before the operations
  std::string_view face;          // the face of every text
  GlyphSource* glyphs = nullptr;  // for the underscores' rule; null: no rule is drawn
};

std::vector<PictureLayer> pictureLayers(const std::vector<DrawingOp>& ops,
                                        const LayerSource& source);

}  // namespace tavimo::platform
