#pragma once
// Glyphs painted by Qt from the Japanese gothic font, two-coloured, cached per character.

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/draw/glyphs.h"

namespace tavimo::platform::qt {

class QtGlyphs : public GlyphSource {
 public:
  const Glyph& glyph(std::string_view face, int pixels, int cellWidth, char32_t c) override;

 private:
  struct Key {
    int pixels, cellWidth;
    char32_t c;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const noexcept;
  };
  // The glyphs of one face; a chart uses one or two faces, so they are found by a short walk
  // that starts at the face used last, and a lookup makes no string.
  // The face at one size, kept so that Qt resolves it once and not for every glyph.
  struct Font {
    QFont font;
    QFontMetrics metrics;
  };
  struct Face {
    std::string name;
    std::unordered_map<Key, Glyph, KeyHash> glyphs;  // never erased: a glyph stays where it is
    // The glyphs found last, by a few bits of their key, in front of the table: a chart looks up
    // a few hundred characters of a few dozen, and the table's lookup divides by its size.
    std::array<std::pair<Key, const Glyph*>, 256> recent{};
    std::map<int, Font> fonts;  // by character height in pixels
  };
  Face& face(std::string_view name);
  static const Font& font(Face& face, int pixels);
  static Glyph paint(const Font& font, int pixels, int cellWidth, char32_t c);

  std::vector<std::unique_ptr<Face>> faces_;
  Face* last_ = nullptr;
};

}  // namespace tavimo::platform::qt
