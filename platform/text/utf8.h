#pragma once
// Code points of a UTF-8 text; a malformed byte reads as U+FFFD.

#include <string>
#include <string_view>

namespace tavimo::platform {

std::u32string decodeUtf8(std::string_view text);
// The code point that starts at byte i, with i moved past it (one byte for a malformed one).
char32_t decodeNext(std::string_view text, size_t& i);
std::string encodeUtf8(char32_t c);

}  // namespace tavimo::platform
