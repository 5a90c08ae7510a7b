// Code page 932 by ICU's tables, taken through Qt's converters ("windows-31j") once for each code
// and kept: reading and writing a text then makes no converter and no Qt string.

#include "platform/text/cp932.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstdint>
#include <memory>

namespace tavimo::platform::cp932 {

namespace {

constexpr char32_t kRawByteBase = 0xF700;  // U+F700 + byte keeps an undecodable byte
// Only bytes from 40 up are ever kept so (a lead byte's trail byte may be 40-7E): a typed U+F722
// must not become a double quote in the data file, nor U+F70A a line end.
constexpr char32_t kRawFirst = kRawByteBase + 0x40, kRawLast = kRawByteBase + 0xFF;

bool isRaw(char32_t c) {
  return c >= kRawFirst && c <= kRawLast;
}

bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Writes c as UTF-8 at `out`, moved past it.
void putUtf8(char*& out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {  // every character read from code page 932 is in the Basic Multilingual Plane
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t kMalformed = 0xFFFFFFFF;

// The character that starts at byte i of well-formed UTF-8, with i moved past it, or kMalformed:
// as Qt's reader, no overlong form, no surrogate, nothing past U+10FFFF, no cut sequence. A byte
// order mark stays a character (QString::fromUtf8 would drop one at the start without a word).
char32_t readUtf8(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : b < 0xC2 ? -1 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF5 ? 3 : -1;
  if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) return kMalformed;
  char32_t c = extra == 0 ? b : b & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((cont & 0xC0) != 0x80) return kMalformed;
    c = (c << 6) | (cont & 0x3Fu);
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kMalformed;
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

std::optional<QString> decodeOne(const char* bytes, qsizetype n) {
  QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
  const QString s = decoder.decode(QByteArrayView(bytes, n));
  if (decoder.hasError() || s.isEmpty() || s.contains(QChar::ReplacementCharacter))
    return std::nullopt;
  return s;
}

// What one or two bytes read as, for decode: a table filled a row at a time (the single bytes,
// then each lead byte with every trail byte) from the converter, so that a converter is made once
// for each code and not once for each character read. A code whose text is not one UTF-16 unit
// (there is none in ICU's table today) is read by the converter every time.
class DecodeTable {
 public:
  static constexpr char16_t kNone = 0, kAsk = 0xFFFF;

  // The unit of the code: the single byte `first` (second < 0) or the pair.
  char16_t unit(unsigned char first, int second) {
    auto& row = rows_[second < 0 ? 0 : first];
    if (!row) row = makeRow(second < 0 ? -1 : first);
    return (*row)[second < 0 ? first : static_cast<unsigned char>(second)];
  }

 private:
  using Row = std::array<char16_t, 256>;
  static std::unique_ptr<Row> makeRow(int lead) {
    auto row = std::make_unique<Row>();
    for (int b = 0; b < 256; ++b) {
      const char bytes[] = {static_cast<char>(lead < 0 ? b : lead), static_cast<char>(b)};
      const auto s = lead < 0 ? decodeOne(bytes, 1) : decodeOne(bytes, 2);
      (*row)[static_cast<size_t>(b)] =
          !s ? kNone
          : (s->size() == 1 && !s->at(0).isSurrogate() && s->at(0).unicode() != kAsk)
              ? s->at(0).unicode()
              : kAsk;
    }
    return row;
  }
  std::array<std::unique_ptr<Row>, 256> rows_;  // [0]: the single bytes
};

// The code of one character: its one or two bytes, or none (size 0).
struct Code {
  std::uint8_t size = 0;
  char bytes[2] = {};
};

// A fresh stateless encoder per character: the error flag of an encoder never clears. The bytes
// must read back as the character: the converter also maps a few characters one way only
// (U+F86F to the code of U+2116), and those have no code page 932 form of their own.
Code convertOne(char32_t c) {
  QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
  const QString character = QString::fromUcs4(&c, 1);
  const QByteArray bytes = encoder.encode(character);
  if (encoder.hasError() || bytes.isEmpty() || bytes.size() > 2) return {};
  const auto back = decodeOne(bytes.constData(), bytes.size());
  if (!back || *back != character) return {};
  Code code;
  code.size = static_cast<std::uint8_t>(bytes.size());
  for (qsizetype k = 0; k < bytes.size(); ++k) code.bytes[k] = bytes[k];
  return code;
}

// Converters are costly to make, and an edit box measures its whole text at every key: each
// character's code is asked of the converter once, kept in rows of 256 code points.
class EncodeTable {
 public:
  Code code(char32_t c) {
    auto& row = rows_[c >> 8];
    if (!row) row = std::make_unique<Row>();
    Entry& entry = (*row)[c & 0xFF];
    if (!entry.known) entry = {true, convertOne(c)};
    return entry.code;
  }

 private:
  struct Entry {
    bool known = false;
    Code code;
  };
  using Row = std::array<Entry, 256>;
  std::array<std::unique_ptr<Row>, (0x10FFFF >> 8) + 1> rows_;
};

// Each thread's tables, made at its first conversion. Held by pointer: a table itself in
// thread-local storage would be copied into every thread's stack, converting or not.
template <typename Table>
Table& threadsTable() {
  static thread_local std::unique_ptr<Table> table;
  if (!table) table = std::make_unique<Table>();
  return *table;
}

// The length of the run of ASCII bytes at `at`.
std::size_t asciiRun(std::string_view s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80) ++end;
  return end - at;
}

// The bytes of a UTF-8 text's characters in turn, given to `add` (a run of ASCII at once); false
// when a character has no code (malformed UTF-8 has none). `keptBytes` tells whether the text
// holds kept bytes.
template <typename Add>
bool eachCode(std::string_view utf8, bool& keptBytes, Add&& add) {
  EncodeTable& table = threadsTable<EncodeTable>();
  keptBytes = false;
  for (std::size_t i = 0; i < utf8.size();) {
    if (const std::size_t run = asciiRun(utf8, i); run > 0) {  // ASCII as it is
      add(utf8.substr(i, run));
      i += run;
      continue;
    }
    Code code;
    if (const char32_t c = readUtf8(utf8, i); c == kMalformed) {
      return false;
    } else if (isRaw(c)) {
      keptBytes = true;
      code.size = 1;
      code.bytes[0] = static_cast<char>(c - kRawByteBase);
    } else if (code = table.code(c); code.size == 0) {
      return false;
    }
    add(std::string_view(code.bytes, code.size));
  }
  return true;
}

}  // namespace

std::optional<std::string> encode(std::string_view utf8) {
  std::string out(utf8.size(), '\0');  // no character takes more bytes than in UTF-8
  std::size_t written = 0;
  bool keptBytes = false;
  const auto add = [&](std::string_view bytes) {
    bytes.copy(out.data() + written, bytes.size());
    written += bytes.size();
  };
  if (!eachCode(utf8, keptBytes, add)) return std::nullopt;
  out.resize(written);
  // A kept byte beside other characters may pair with them differently when read again (a kept
  // lead byte 81 before a typed "A" reads back as 、): such a text has no code page 932 form.
  if (keptBytes && decode(out) != utf8) return std::nullopt;
  return out;
}

std::string decode(std::string_view bytes) {
  DecodeTable& table = threadsTable<DecodeTable>();
  // Written in place: no byte reads as more than three bytes of UTF-8 (a code of two bytes reads
  // as at most three, a single byte or a kept one as at most three). Short bytes (a field, a
  // box's text) are written on the stack and copied out at their length: a string holds up to 15
  // bytes without memory of its own, and a longer one then takes only what it needs.
  constexpr std::size_t kShortBytes = 64;
  std::array<char, 3 * kShortBytes> shortRoom;
  std::string out;
  if (bytes.size() > kShortBytes) out.resize(3 * bytes.size());
  char* const start = bytes.size() > kShortBytes ? out.data() : shortRoom.data();
  char* at = start;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {  // ASCII as it is: the ICU table swaps a few control codes (1A, 1C, 7F)
      const std::size_t run = asciiRun(bytes, i);
      at += bytes.copy(at, run, i);
      i += run;
      continue;
    }
    const bool pair = isLeadByte(b) && i + 1 < bytes.size();
    const char16_t unit = table.unit(b, pair ? static_cast<unsigned char>(bytes[i + 1]) : -1);
    const size_t n = pair ? 2 : 1;
    if (unit == DecodeTable::kAsk) {  // none today: the rest is read on after the converter's text
      return std::string(start, at) +
             decodeOne(bytes.data() + i, static_cast<qsizetype>(n))->toStdString() +
             decode(bytes.substr(i + n));
    }
    if (unit != DecodeTable::kNone) {
      putUtf8(at, unit);
      i += n;
    } else {
      // A lead byte and a trail byte that make no character are kept as two bytes, cut as code
      // page 932 cuts them. Were the trail byte read as the start of the next character, a save
      // that writes that character's other code could join the bytes differently at the next
      // load.
      const size_t kept = pair && isTrailByte(static_cast<unsigned char>(bytes[i + 1])) ? 2 : 1;
      for (size_t k = 0; k < kept; ++k)
        putUtf8(at, kRawByteBase + static_cast<unsigned char>(bytes[i + k]));
      i += kept;
    }
  }
  if (start == shortRoom.data()) return std::string(start, at);
  out.resize(static_cast<std::size_t>(at - start));
  return out;
}

std::optional<int> byteLength(std::string_view utf8) {
  int total = 0;
  bool keptBytes = false;
  if (!eachCode(utf8, keptBytes,
                [&](std::string_view bytes) { total += static_cast<int>(bytes.size()); }))
    return std::nullopt;
  if (keptBytes && !encode(utf8)) return std::nullopt;  // the same text that encode refuses
  return total;
}

}  // namespace tavimo::platform::cp932
