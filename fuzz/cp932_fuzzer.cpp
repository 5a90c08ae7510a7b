// Code page 932 conversion on any bytes, read both ways.
//
// As code page 932 bytes: decode keeps every byte, so encoding the text gives bytes of the same
// length, character for character, that are the input itself except where code page 932 has a
// character twice (NEC row 13, the NEC selections of IBM extensions, IBM extensions that are also
// in JIS X 0208); there the other code of the same character comes out.
//
// As UTF-8: encode and byteLength agree, a character takes width() bytes, and what encodes
// decodes back to the same text (encode refuses kept bytes, U+F740-U+F7FF, that would read back
// as other characters).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace {

namespace cp932 = tavimo::platform::cp932;
using tavimo::platform::decodeUtf8;
using tavimo::platform::encodeUtf8;

constexpr char32_t kKeptByteBase = 0xF700, kKeptByteFirst = 0xF740, kKeptByteLast = 0xF7FF;

// The lead bytes of the codes that are not a character's standard one.
bool isDuplicateLead(unsigned char b) {
  return b == 0x87 || b == 0xED || b == 0xEE || b == 0xFA;
}

void checkBytes(std::string_view bytes) {
  const std::string text = cp932::decode(bytes);
  std::size_t at = 0;
  for (char32_t c : decodeUtf8(text)) {
    TAVIMO_REQUIRE(c != U'\uFFFD');
    // A kept byte is that byte; it may read as another character on its own (a kept trail byte
    // A1 is ｡), so only the whole text is encoded below.
    std::optional<std::string> unit;
    if (c >= kKeptByteFirst && c <= kKeptByteLast)
      unit = std::string(1, static_cast<char>(c - kKeptByteBase));
    else
      unit = cp932::encode(encodeUtf8(c));
    TAVIMO_REQUIRE(unit && (unit->size() == 1 || unit->size() == 2));
    TAVIMO_REQUIRE(cp932::width(c) == static_cast<int>(unit->size()));
    TAVIMO_REQUIRE(at + unit->size() <= bytes.size());
    const std::string_view original = bytes.substr(at, unit->size());
    if (original != *unit) {
      TAVIMO_REQUIRE(unit->size() == 2);
      TAVIMO_REQUIRE(isDuplicateLead(static_cast<unsigned char>(original[0])));
      TAVIMO_REQUIRE(cp932::decode(original) == encodeUtf8(c));
    }
    at += unit->size();
  }
  TAVIMO_REQUIRE(at == bytes.size());

  const auto encoded = cp932::encode(text);
  TAVIMO_REQUIRE(encoded && encoded->size() == bytes.size());
  TAVIMO_REQUIRE(cp932::byteLength(text) == static_cast<int>(bytes.size()));
  TAVIMO_REQUIRE(cp932::decode(*encoded) == text);
}

void checkText(std::string_view utf8) {
  const auto encoded = cp932::encode(utf8);
  const auto length = cp932::byteLength(utf8);
  TAVIMO_REQUIRE(encoded.has_value() == length.has_value());
  if (!encoded) return;
  TAVIMO_REQUIRE(*length == static_cast<int>(encoded->size()));

  // Only well-formed UTF-8 encodes, so its characters are those of the project's reader.
  std::size_t widths = 0;
  for (char32_t c : decodeUtf8(utf8)) widths += static_cast<std::size_t>(cp932::width(c));
  TAVIMO_REQUIRE(widths == encoded->size());
  TAVIMO_REQUIRE(cp932::decode(*encoded) == utf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkBytes(bytes);
  checkText(bytes);
  return 0;
}
