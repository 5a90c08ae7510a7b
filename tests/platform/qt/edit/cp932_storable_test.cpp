// What code page 932 can store of an inserted text: the look-alike table, composition, and what
// is left out.

#include "platform/qt/edit/cp932_storable.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <string>
#include <string_view>

#include "platform/text/cp932.h"

namespace tavimo::platform::qt {
namespace {

using namespace std::literals;

// A UTF-8 text, a U+FEFF at its start kept (QString::fromUtf8 drops it).
QString u8(std::string_view s) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return utf8.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}

std::string hex(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Each look-alike: the pasted character has no code of its own, and what it becomes is stored in
// the bytes Windows writes and reads back as that same character.
TEST(Cp932Storable, EachLookAlikeIsStoredInTheBytesWindowsWritesAndReadsBackAsItself) {
  const struct {
    char32_t pasted;
    char32_t stored;
    const char* bytes;
  } cases[] = {
      {U'\u301C', U'\uFF5E', "81 60"}, {U'\u2016', U'\u2225', "81 61"},
      {U'\u2212', U'\uFF0D', "81 7C"}, {U'\u00A2', U'\uFFE0', "81 91"},
      {U'\u00A3', U'\uFFE1', "81 92"}, {U'\u00AC', U'\uFFE2', "81 CA"},
      {U'\u2014', U'\u2015', "81 5C"}, {U'\u00A6', U'\uFFE4', "FA 55"},
      {U'\u00A5', U'\uFFE5', "81 8F"}, {U'\u203E', U'\uFFE3', "81 50"},
      {U'\u00A0', U' ', "20"},
  };
  for (const auto& c : cases) {
    const QString pasted = QStringView(QChar::fromUcs4(c.pasted)).toString();
    SCOPED_TRACE(pasted.toStdString());
    EXPECT_FALSE(cp932::encode(pasted.toStdString()));  // else the table would change a stored one
    EXPECT_EQ(lookAlike(c.pasted), c.stored);
    const Cp932Storable kept = keepCp932Storable(pasted);
    EXPECT_TRUE(kept.leftOut.isEmpty());
    EXPECT_EQ(kept.text, QStringView(QChar::fromUcs4(c.stored)).toString());
    const auto bytes = cp932::encode(kept.text.toStdString());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(hex(*bytes), c.bytes);
    EXPECT_EQ(cp932::decode(*bytes), kept.text.toStdString());
  }
}

TEST(Cp932Storable, KeepsWhatCanBeStoredAndListsWhatIsLeftOut) {
  const struct {
    const char* what;
    std::string_view text;
    std::string_view kept;
    QStringList leftOut;
  } cases[] = {
      {"a decomposed が or ぱ is composed; き with a mark has no composed form, and no code",
       "か\u3099は\u309Aき\u309A",
       "がぱ",
       {u8("き\u309A")}},
      {"…but a composed one with no code is left out whole", "e\u0301x", "x", {u8("e\u0301")}},
      {"a stored character is kept as it stands, not composed or folded",
       "\uFA10\u212B\uFF21\uFF71",
       "\uFA10\u212B\uFF21\uFF71",
       {}},
      {"an emoji in the middle", "山😀田", "山田", {u8("😀")}},
      {"an emoji sequence is one character", "a👨\u200D👩\u200D👧b", "ab", {u8("👨\u200D👩\u200D👧")}},
      {"an emoji with its presentation selector", "❤\uFE0F!", "!", {u8("❤\uFE0F")}},
      {"a kanji keeps its character, not its variation selector", "葛\U000E0100城", "葛城", {}},
      {"invisible ones",
       "a\u2028b\u200Bc\uFEFF",
       "abc",
       {u8("\u2028"), u8("\u200B"), u8("\uFEFF")}},
      {"control characters never come in, TAB is kept",
       "a\0b\x01\x1b\x7f\u0085c\td"sv,
       "abc\td",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Cp932Storable out = keepCp932Storable(u8(c.text));
    EXPECT_EQ(out.text, u8(c.kept));
    EXPECT_EQ(out.leftOut, c.leftOut);
    EXPECT_TRUE(cp932::encode(out.text.toStdString()));
  }
}

}  // namespace
}  // namespace tavimo::platform::qt
