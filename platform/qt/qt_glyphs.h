#pragma once
// Glyphs painted by Qt from the Japanese gothic font, two-coloured, cached per character.

#include <map>
#include <string>
#include <tuple>

#include "platform/glyphs.h"

namespace tavimo::platform::qt {

class QtGlyphs : public GlyphSource {
 public:
  const Glyph& glyph(std::string_view face, int pixels, int cellWidth, char32_t c) override;

 private:
  std::map<std::tuple<std::string, int, int, char32_t>, Glyph, std::less<>> cache_;
};

}  // namespace tavimo::platform::qt
