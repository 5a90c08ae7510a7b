// The width of a character in code page 932, which needs no conversion table: the one-byte
// characters are ASCII, the half-width katakana and the kept bytes. A test holds it equal to the
// ICU table for every code point.

#include "platform/text/cp932.h"

namespace tavimo::platform::cp932 {

namespace {

constexpr char32_t kRawByteBase = 0xF700;  // U+F700 + byte keeps an undecodable byte (see decode)

}  // namespace

int width(char32_t c) {
  const bool ascii = c < 0x80;
  const bool halfWidthKatakana = c >= 0xFF61 && c <= 0xFF9F;  // the bytes A1 to DF
  const bool keptByte = c >= kRawByteBase + 0x40 && c <= kRawByteBase + 0xFF;
  return ascii || halfWidthKatakana || keptByte ? 1 : 2;
}

}  // namespace tavimo::platform::cp932
