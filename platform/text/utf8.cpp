/*
 * Converts between UTF-8 and code points, one character at a time. decodeUtf8 relies on decodeNext
 * always moving forward, even over malformed bytes.
 */
#include "platform/text/utf8.h"

namespace tavimo::platform {

// Needs i below s.size(). The lead byte gives the count of continuation bytes, each adding six
// bits: E3 81 82 goes 3, C1, 3042.
char32_t decodeNext(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
  bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
  char32_t c = ok ? (extra == 0 ? b : (b & (0x3Fu >> extra))) : 0;
  for (int k = 1; ok && k <= extra; ++k) {
    const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    ok = (cont & 0xC0) == 0x80;
    c = (c << 6) | (cont & 0x3Fu);
  }
  if (!ok) {
    // Only the first byte is skipped, so a good character after a broken lead byte survives: E3 41
    // reads as U+FFFD, then A.
    ++i;
    return U'\uFFFD';
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) out += decodeNext(s, i);
  return out;
}

std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace tavimo::platform
