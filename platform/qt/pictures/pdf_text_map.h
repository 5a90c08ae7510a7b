#pragma once
// The text a PDF reader takes from Qt's PDF pages, made to say the characters drawn.
//
// Qt names each glyph it embeds by the lowest code point its font maps to that glyph. Where a
// font draws two characters with one glyph, the text reads as the lower one: IPAGothic draws the
// half-width middle dot U+FF65 with the glyph of U+00B7, so a PDF of the chart's legend said "·".
// The text maps (ToUnicode) are written uncompressed, and an entry names one code unit in four hex
// digits, so the entry is rewritten in place and no offset of the file moves.

#include <QFont>
#include <string>
#include <vector>

#include "platform/draw/picture_layers.h"

namespace tavimo::platform::qt {

// The characters of the layers' texts, each once.
std::u32string charactersOf(const std::vector<PictureLayer>& layers);

// Rewrites, in the text maps of `pdf`, every code point that `font` draws with the glyph of a
// character in `drawn` and that is not itself drawn, to that character.
void correctTextMaps(std::string& pdf, const QFont& font, const std::u32string& drawn);

}  // namespace tavimo::platform::qt
