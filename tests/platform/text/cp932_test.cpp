// Code page 932 conversion: the cases fuzzing found, the reading of every code against a converter
// made for each, and the width rule against ICU's table.

#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace tavimo::platform::cp932 {
namespace {

TEST(Cp932, AByteOrderMarkIsACharacterWithoutACode) {
  for (const std::string text : {"\uFEFF山田", "山\uFEFF田"}) {
    EXPECT_FALSE(encode(text)) << text;
    EXPECT_FALSE(byteLength(text)) << text;
  }
  EXPECT_EQ(width(U'\uFEFF'), 2);
}

TEST(Cp932, ACharacterMappedOneWayOnlyHasNoCode) {
  // The converter writes U+F86F as the code of №, which reads back as №.
  EXPECT_FALSE(encode("\uF86F"));
  EXPECT_FALSE(byteLength("a\uF86F"));
  EXPECT_EQ(width(U'\uF86F'), 2);
  EXPECT_EQ(decode(encode("№").value()), "№");
}

TEST(Cp932, ALeadByteKeepsTheTrailByteOfNoCharacter) {
  EXPECT_EQ(decode("\x85\x41"), "\uF785\uF741");  // both bytes of one code that is no character
  EXPECT_EQ(decode("\x81\x20"), "\uF781 ");       // a space is no trail byte
  EXPECT_EQ(decode("\xee\xee\x73"), "\uF7EE\uF7EEs");  // not EE, then EE 73 (罇)
  EXPECT_EQ(encode(decode("\x85\x41")), "\x85\x41");
}

TEST(Cp932, BytesOfNoCharacterBeforeAnotherCodeOfACharacterReadTheSameAfterASave) {
  // EE 73 and FB 90 are both 罇 (FB 90 is written), and EE FB is ＇; 87 4A is ⑪, FA 4A and 87 54
  // are both Ⅰ (87 54 is written).
  for (const std::string bytes : {"\xee\xee\x73", "\xee\x87\x4a\x87\xfa\x4a"}) {
    const std::string text = decode(bytes);
    const auto saved = encode(text);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), bytes.size());
    EXPECT_EQ(decode(*saved), text);
  }
}

TEST(Cp932, KeptBytesThatWouldPairOtherwiseHaveNoCode) {
  // Each text holds a kept byte that, written beside its neighbour, reads back as another
  // character: an edit box refuses it rather than let the file say something else.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a kept lead byte before a typed letter", decode("\x81") + "A"},  // 81 41 is 、
      {"a kept lead byte before a typed kanji", decode("\x88") + "山"},  // 88 8E 52
      {"a kept trail byte after a character (it reads as A)", "山" + decode("\x85\x41").substr(3)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(encode(c.text)) << c.what;
    EXPECT_FALSE(byteLength(c.text)) << c.what;
  }
  // Kept bytes beside what cannot pair with them stay savable.
  for (const std::string bytes : {"\x81 ", "A\x80", "\xfd\xfe\xff", "\x85\x41"}) {
    EXPECT_EQ(encode(decode(bytes)), bytes) << ::testing::PrintToString(bytes);
    EXPECT_EQ(byteLength(decode(bytes)), static_cast<int>(bytes.size()));
  }
}

TEST(Cp932, PrivateUseCharactersOfASCIIBytesAreNoKeptBytes) {
  // Typed or pasted, these would otherwise write a double quote, a line end or a comma into the
  // data file; decode never makes them.
  for (const std::string text : {"\uF722", "\uF70A", "\uF70D", "\uF72C", "\uF700", "\uF741"}) {
    EXPECT_FALSE(encode(text)) << text;
    EXPECT_FALSE(byteLength(text)) << text;
  }
}

// What the converter reads one or two bytes as, a fresh converter for each (what decode did before
// it kept a table), or nothing when they make no character.
std::optional<std::string> converterReads(std::string_view bytes) {
  QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
  const QString s =
      decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (decoder.hasError() || s.isEmpty() || s.contains(QChar::ReplacementCharacter))
    return std::nullopt;
  return s.toStdString();
}

std::string kept(unsigned char b) {
  return encodeUtf8(0xF700 + b);
}

// Every single byte and every pair of bytes reads as the converter reads it, or as kept bytes cut
// where code page 932 cuts them; a pair that is a character is also written back as it or as the
// character's one standard code, which reads as the same.
TEST(Cp932, EveryOneAndTwoByteSequenceReadsAsTheConverterReadsIt) {
  const auto isLead = [](unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  };
  const auto isTrail = [](unsigned b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
  };
  const auto single = [&](unsigned b) {
    if (b < 0x80) return std::string(1, static_cast<char>(b));
    return converterReads(std::string(1, static_cast<char>(b)))
        .value_or(kept(static_cast<unsigned char>(b)));
  };
  int wrong = 0;
  const auto check = [&](const std::string& bytes, const std::string& expected) {
    if (decode(bytes) != expected && ++wrong <= 10)
      ADD_FAILURE() << ::testing::PrintToString(bytes) << " reads as "
                    << ::testing::PrintToString(decode(bytes));
  };
  for (unsigned a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)), single(a));
    for (unsigned b = 0; b < 256; ++b) {
      const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
      std::string expected;
      if (!isLead(a)) {
        expected = single(a) + single(b);
      } else if (auto read = converterReads(bytes)) {
        expected = *read;
        const auto written = encode(*read);
        if (!written || converterReads(*written) != read)
          ADD_FAILURE() << ::testing::PrintToString(bytes);
      } else {
        expected = isTrail(b)
                       ? kept(static_cast<unsigned char>(a)) + kept(static_cast<unsigned char>(b))
                       : kept(static_cast<unsigned char>(a)) + single(b);
      }
      check(bytes, expected);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A text reads as its characters each read alone, however long: a short one is read on the stack,
// a long one into a string with room for three bytes of UTF-8 for each byte (one-byte katakana
// and kept bytes take that much).
TEST(Cp932, ATextOfAnyLengthReadsAsItsCharactersAlone) {
  const std::string pieces[] = {"\x8e\x52", "\xb1", "a", "\x80", "\xee\xee", "\x83\x5c", "\r\n"};
  for (const std::string& piece : pieces) {
    for (std::size_t count = 1; count <= 150; ++count) {
      std::string bytes, expected;
      for (std::size_t i = 0; i < count; ++i) {
        // The piece, then another, so that runs of one kind and mixes both reach every length.
        const std::string& next = i % 3 == 2 ? pieces[(i / 3) % std::size(pieces)] : piece;
        bytes += next;
        expected += decode(next);
      }
      ASSERT_EQ(decode(bytes), expected) << ::testing::PrintToString(bytes);
    }
  }
}

// What the converter writes a UTF-8 text as, a fresh converter for each character (what encode
// did before it kept a table): nothing for malformed UTF-8, or for a character without a code of
// its own (none, or one that reads back as another character). For texts without kept bytes.
std::optional<std::string> converterWrites(std::string_view utf8) {
  QStringDecoder reader(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
  const QString text =
      reader.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  if (reader.hasError()) return std::nullopt;
  std::string out;
  for (const uint c : text.toUcs4()) {
    if (c < 0x80) {  // ASCII as it is (the converter swaps 1A, 1C and 7F)
      out += static_cast<char>(c);
      continue;
    }
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.isEmpty() ||
        converterReads(bytes.toStdString()) != std::optional(character.toStdString()))
      return std::nullopt;
    out += bytes.toStdString();
  }
  return out;
}

// Every character of the Basic Multilingual Plane alone is written as the converter writes it,
// and a sample of the planes above, where code page 932 has nothing (kept bytes aside: the tests
// above hold their rules).
TEST(Cp932, EveryCharacterIsWrittenAsTheConverterWritesIt) {
  int wrong = 0;
  for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 61) {
    if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xF740 && c <= 0xF7FF)) continue;
    const std::string text = encodeUtf8(c);
    const auto expected = converterWrites(text);
    const auto length = byteLength(text);
    const bool lengthRight = expected ? length == static_cast<int>(expected->size()) : !length;
    if ((encode(text) != expected || !lengthRight) && ++wrong <= 10)
      ADD_FAILURE() << std::hex << "U+" << unsigned(c);
  }
  EXPECT_EQ(wrong, 0);
}

// UTF-8 that is not well formed has no code, as Qt's reader finds it: every two-byte sequence,
// and three- and four-byte ones built of the bytes at the edges of each range (overlong forms,
// surrogates, past U+10FFFF, cut sequences, stray continuation bytes), after a letter and alone.
TEST(Cp932, MalformedUtf8IsRefusedWhereQtRefusesIt) {
  const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE3, 0xED, 0xEE, 0xEF,
                                 0xF0, 0xF4, 0xF5, 0xF7, 0xF8, 0xFE, 0xFF};
  std::vector<std::string> texts;
  for (unsigned a = 0; a < 256; ++a)
    for (unsigned b = 0; b < 256; ++b)
      texts.push_back({static_cast<char>(a), static_cast<char>(b)});
  for (unsigned char a : edges)
    for (unsigned char b : edges)
      for (unsigned char c : edges) {
        const std::string three{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        texts.push_back(three);
        texts.push_back("A" + three);
        for (unsigned char d : edges) texts.push_back(three + static_cast<char>(d));
      }
  int wrong = 0;
  for (const std::string& text : texts) {
    bool kept = false;
    for (char32_t c : decodeUtf8(text)) kept = kept || (c >= 0xF740 && c <= 0xF7FF);
    if (kept) continue;
    const auto expected = converterWrites(text);
    if (encode(text) != expected && ++wrong <= 10) ADD_FAILURE() << ::testing::PrintToString(text);
  }
  EXPECT_EQ(wrong, 0);
}

// The width needs no table, but must say what the table says: one byte for a character alone
// exactly where ICU gives it one byte. Kept bytes (U+F740 to U+F7FF) are one byte each too,
// though alone some of them have no code (they would read back as another character).
TEST(Cp932, TheWidthOfEveryCharacterIsItsLengthInTheTable) {
  int wrong = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // no characters
    const bool keptByte = c >= 0xF740 && c <= 0xF7FF;
    const int expected = keptByte || byteLength(encodeUtf8(c)) == 1 ? 1 : 2;
    if (width(c) != expected && ++wrong <= 10) ADD_FAILURE() << std::hex << "U+" << unsigned(c);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tavimo::platform::cp932
