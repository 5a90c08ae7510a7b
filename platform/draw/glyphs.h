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
  // The same set pixels as runs along the rows, for a source that keeps its glyphs (most of a
  // mask is unset, so the surface sets runs rather than testing every byte): see addRuns.
  struct Run {
    std::int16_t row, first, length;
  };
  std::vector<Run> runs = {};
  bool hasRuns = false;
  bool fillsRows = false;  // every run is a whole row of the mask: side by side, one rule
};

// Makes the runs of g's mask.
inline void addRuns(Glyph& g) {
  g.runs.clear();
  for (int y = 0; y < g.height; ++y) {
    const std::uint8_t* row = g.mask.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
    for (int x = 0; x < g.width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < g.width && row[end]) ++end;
      g.runs.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(end - x)});
      x = end;
    }
  }
  g.hasRuns = true;
  g.fillsRows = !g.runs.empty();
  for (const Glyph::Run& r : g.runs)
    g.fillsRows = g.fillsRows && r.first == 0 && r.length == g.width;
}

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph of c at a font size of `pixels` (a character height), in a cell `cellWidth` wide.
  virtual const Glyph& glyph(std::string_view face, int pixels, int cellWidth, char32_t c) = 0;
};

}  // namespace tavimo::platform
