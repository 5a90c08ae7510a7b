#pragma once
// Where the pictures of characters come from. The canvas places every character on the
// half-width grid itself, so a glyph source only has to paint one character into its cell.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavimo::platform {

struct Glyph {
  int width = 0, height = 0;       // the mask's size; drawn with its top-left at the cell's
  std::vector<std::uint8_t> mask;  // width * height bytes, non-zero where the glyph is set
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph of c at a font size of `pixels` (a character height), in a cell `cellWidth` wide.
  virtual const Glyph& glyph(std::string_view face, int pixels, int cellWidth, char32_t c) = 0;
};

}  // namespace tavimo::platform
