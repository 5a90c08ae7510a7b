#pragma once
// The search that both the reader (the end of a quoted field) and the storable form of a text
// (where it stops or changes) make: the first double quote, CR or LF, in one look at each byte,
// eight bytes at a time. A search for the line end as any of a set (find_first_of) calls memchr
// once for every byte, and a long field's bytes are searched several times in a load and a save.
//
// The bytes may be code page 932 or UTF-8: in neither is a second byte below 40 (hex), so a
// byte found is always that character itself.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavimo::records {

namespace search_detail {

inline constexpr char kQuote = '"', kCR = '\r', kLF = '\n';

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighs = 0x8080808080808080;

constexpr std::uint64_t everyByte(char c) {
  return kOnes * static_cast<unsigned char>(c);
}

// Whether a byte of `word` is zero: exact (it may point at the wrong byte, never at none).
constexpr bool hasZeroByte(std::uint64_t word) {
  return ((word - kOnes) & ~word & kHighs) != 0;
}

constexpr bool holdsQuoteOrLineEnd(std::uint64_t word) {
  return hasZeroByte(word ^ everyByte(kQuote)) || hasZeroByte(word ^ everyByte(kCR)) ||
         hasZeroByte(word ^ everyByte(kLF));
}

}  // namespace search_detail

constexpr bool isQuoteOrLineEnd(char c) {
  using namespace search_detail;
  return c == kQuote || c == kCR || c == kLF;
}

// The position of the first double quote, CR or LF in `text` from `from` on, or its size.
inline std::size_t findQuoteOrLineEnd(std::string_view text, std::size_t from) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  for (; from + kWord <= text.size(); from += kWord) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, kWord);
    if (search_detail::holdsQuoteOrLineEnd(word)) break;
  }
  while (from < text.size() && !isQuoteOrLineEnd(text[from])) ++from;
  return from;
}

}  // namespace tavimo::records
