#pragma once
// Code page 932 (Shift-JIS as Windows has it): the bytes that input limits count and that the
// birthday data file stores. The program's own texts are UTF-8.
//
// encode, decode and byteLength go by ICU's tables, through the Qt back end (tavimo_cp932);
// width needs no table and is here (tavimo_text).

#include <optional>
#include <string>
#include <string_view>

namespace tavimo::platform::cp932 {

// The bytes of a UTF-8 text, or nothing when it has no code page 932 form: a character code page
// 932 cannot hold, or kept bytes (below) that would read back as other characters. So whatever
// encodes decodes back to the same text.
std::optional<std::string> encode(std::string_view utf8);

// The UTF-8 text of code page 932 bytes. A byte that starts no valid character (80 or above, or
// 40 to 7E after a lead byte) is kept as the private-use character U+F700 + byte, which encode()
// turns back into that byte, so no byte of a file is lost by a load and a save; a lead byte and a
// trail byte that make no character are kept as two such characters, so that a load after a save
// cuts the bytes as the first load did. Characters that code page 932 has twice (the NEC selections
// of IBM extensions, IBM extensions, NEC row 13 against JIS row 2) decode to one character, which
// encode() writes in its one standard code: whoever must keep the other code keeps the bytes.
std::string decode(std::string_view bytes);

// Bytes the text takes (a full-width character counts 2), or nothing when encode() refuses it.
std::optional<int> byteLength(std::string_view utf8);

// 1 for a half-width character (one byte), 2 for a full-width one; 2 for one that code page 932
// cannot hold.
int width(char32_t c);

}  // namespace tavimo::platform::cp932
