// The storable form of a text (what comes before its first line end, each double quote a stand-in)
// wherever the load and the save make it: on a typed text, on a loaded field's bytes, and in the
// check that keeps a field's loaded bytes. The search behind it looks at eight bytes at a time,
// so the stops are tried at every place of a word too.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/text/cp932.h"
#include "records/data_file.h"
#include "records/quote_or_line_end.h"

namespace tavimo::records {
namespace {

using core::RecordStore;

struct StorableCase {
  const char* what;
  std::string text;      // as a box holds it
  std::string bytes;     // the same text in code page 932, as a field's bytes may be
  std::string storable;  // what a field can hold of it
};

const StorableCase kCases[] = {
    {"nothing to stop at", "山田 太郎", "\x8e\x52\x93\x63 \x91\xbe\x98\x59", "山田 太郎"},
    {"empty", "", "", ""},
    {"CR LF at the start", "\r\n山田", "\r\n\x8e\x52\x93\x63", ""},
    {"CR alone at the start", "\r山田", "\r\x8e\x52\x93\x63", ""},
    {"LF alone at the start", "\n山田", "\n\x8e\x52\x93\x63", ""},
    {"only a line end", "\r\n", "\r\n", ""},
    {"CR LF at the end", "山田\r\n", "\x8e\x52\x93\x63\r\n", "山田"},
    {"CR alone at the end", "山田\r", "\x8e\x52\x93\x63\r", "山田"},
    {"LF alone at the end", "山田\n", "\x8e\x52\x93\x63\n", "山田"},
    {"LF before CR", "ab\n\rcd", "ab\n\rcd", "ab"},
    {"CR without LF, a CR LF later", "ab\rcd\r\n", "ab\rcd\r\n", "ab"},
    {"LF without CR, another later", "ab\ncd\nef", "ab\ncd\nef", "ab"},
    {"a quote at the start", "\"ab", "\"ab", "'ab"},
    {"a quote at the end", "ab\"", "ab\"", "ab'"},
    {"only quotes", "\"\"", "\"\"", "''"},
    {"a quote just before the line end", "ab\"\r\n", "ab\"\r\n", "ab'"},
    {"a quote just after the line end", "ab\r\"cd\"", "ab\r\"cd\"", "ab"},
    {"quotes on both sides of an LF", "\"a\"\n\"b\"", "\"a\"\n\"b\"", "'a'"},
    // Two-byte characters whose second byte is the lowest (40), 5C, the highest below 80 (7E),
    // 80 and the highest (FC) there is, beside line ends and quotes: no second byte is below 40,
    // so none is a line end or a quote.
    {"ソ (83 5C) before CR LF, 表 (95 5C) after", "ソ\r\n表", "\x83\x5c\r\n\x95\x5c", "ソ"},
    {"　 (81 40) before a CR alone", "　\r", "\x81\x40\r", "　"},
    {"× (81 7E) before an LF alone", "×\nx", "\x81\x7e\nx", "×"},
    {"÷ (81 80) after an LF alone", "\n÷", "\n\x81\x80", ""},
    {"◯ (81 FC) beside quotes before CR LF", "\"◯\"\r\n", "\"\x81\xfc\"\r\n", "'◯'"},
    {"one-byte katakana ｿ (BF) before CR LF", "ｿ\r\nｿ", "\xbf\r\n\xbf", "ｿ"},
    // A lead byte whose second byte is a line end or a quote makes no character: it is kept as
    // itself, and the line end still ends the text.
    {"a kept lead byte (83) before CR LF", "\uF783\r\n", "\x83\r\n", "\uF783"},
    {"a kept lead byte (E0) before an LF alone", "\uF7E0\nx", "\xe0\nx", "\uF7E0"},
    {"a kept lead byte (FC) before a quote", "\uF7FC\"", "\xfc\"", "\uF7FC'"},
};

// The first line of a saved file, as the record's first field begins it.
std::string savedName(const std::string& saved) {
  return saved.substr(0, saved.find("\",\""));
}

TEST(StorableText, TheLoadAndTheSaveStopAndChangeAtTheSameBytes) {
  for (const StorableCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(platform::cp932::decode(c.bytes), c.text);  // the table's own two columns agree
    const auto storableBytes = platform::cp932::encode(c.storable);
    ASSERT_TRUE(storableBytes);

    EXPECT_EQ(storableText(c.text), c.storable);

    // The load: a field's bytes decoded, first and last field of the file.
    DataFields loaded;
    loaded.front() = c.bytes;
    loaded.back() = c.bytes;
    const RecordStore records = decodeRecords(loaded);
    EXPECT_EQ(records.front().name, c.storable);
    EXPECT_EQ(records.back().day, c.storable);

    // The save of the typed text: its storable form in code page 932.
    RecordStore typed;
    typed.front().name = c.text;
    EXPECT_EQ(savedName(formatDataFile(typed)), "\"" + *storableBytes);

    // Bytes loaded for the field are kept while they read as the text's storable form, and only
    // then; the bytes of the whole text read so only when nothing in it stops or changes.
    EXPECT_TRUE(stillReadsAs(*storableBytes, c.text));
    EXPECT_EQ(stillReadsAs(c.bytes, c.text), c.text == c.storable);
    EXPECT_FALSE(stillReadsAs(*storableBytes + "x", c.text));
    if (!c.storable.empty()) {
      EXPECT_FALSE(stillReadsAs(storableBytes->substr(1), c.text));
    }
  }
}

TEST(StorableText, ALoadedSecondCodeIsKeptWhenOnlyWhatFollowsTheLineEndDiffers) {
  // ≒ is 87 90 (NEC row 13) and 81 E0 (its standard code).
  DataFields loaded;
  loaded.front() = "\x87\x90";
  RecordStore typed;
  typed.front().name = "≒\r\nmore";
  EXPECT_EQ(savedName(formatDataFile(typed, loaded)), "\"\x87\x90");
  EXPECT_EQ(savedName(formatDataFile(typed)), "\"\x81\xe0");
  typed.front().name = "≒\"";
  EXPECT_EQ(savedName(formatDataFile(typed, loaded)), "\"\x81\xe0'");
}

TEST(StorableText, NoTwoBytesDecodeToAStopTheyDoNotHold) {
  // Each quote, CR and LF in a text decoded from code page 932 is one of its bytes as it is, and
  // a line end cuts the decoded text where it cuts the bytes: for every pair of bytes, before a
  // CR or an LF and a byte that could have been a second byte.
  const auto count = [](std::string_view s, char c) { return std::count(s.begin(), s.end(), c); };
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      const std::string decoded = platform::cp932::decode(pair);
      for (const char stop : {'"', '\r', '\n'})
        ASSERT_EQ(count(decoded, stop), count(pair, stop)) << first << " " << second;
      for (const char* lineEnd : {"\r\x40", "\n\x40", "\r\n"})
        ASSERT_EQ(storableText(platform::cp932::decode(pair + lineEnd)), storableText(decoded))
            << first << " " << second;
    }
  }
}

TEST(StorableText, AStopIsFoundAtEveryPlaceOfAWord) {
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (const char stop : {'"', '\r', '\n'}) {
        std::string text(size, 'a');
        text[at] = stop;
        // The bytes one below and one above the stop beside it, so that a near miss shows.
        if (at > 0) text[at - 1] = static_cast<char>(stop - 1);
        if (at + 1 < size) text[at + 1] = static_cast<char>(stop + 1);
        ASSERT_EQ(findQuoteOrLineEnd(text, 0), at) << size << " " << at << " " << int{stop};
        ASSERT_EQ(findQuoteOrLineEnd(text, at), at);
        ASSERT_EQ(findQuoteOrLineEnd(text, at + 1), size);
        const std::string before = text.substr(0, at);
        ASSERT_EQ(storableText(text), stop == '"' ? before + "'" + text.substr(at + 1) : before);
      }
    }
  }
  // Every byte that is no stop, in every place of a word: none is taken for one.
  std::string others;
  for (int b = 0; b < 256; ++b)
    if (b != '"' && b != '\r' && b != '\n') others += static_cast<char>(b);
  for (std::size_t shift = 0; shift < 8; ++shift)
    EXPECT_EQ(findQuoteOrLineEnd(others.substr(shift), 0), others.size() - shift);
}

}  // namespace
}  // namespace tavimo::records
