// Code page 932 through Qt's ICU-backed converters ("windows-31j").

#include "platform/text/cp932.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>
#include <unordered_map>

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

// The text of one or two bytes, or nothing: as decodeOne, from the table.
std::optional<QString> readCode(const char* bytes, qsizetype n) {
  static thread_local DecodeTable table;
  const char16_t u = table.unit(static_cast<unsigned char>(bytes[0]),
                                n == 2 ? static_cast<unsigned char>(bytes[1]) : -1);
  if (u == DecodeTable::kNone) return std::nullopt;
  if (u == DecodeTable::kAsk) return decodeOne(bytes, n);
  return QString(QChar(u));
}

// A fresh stateless encoder per character: the error flag of an encoder never clears. The bytes
// must read back as the character: the converter also maps a few characters one way only
// (U+F86F to the code of U+2116), and those have no code page 932 form of their own.
std::optional<QByteArray> convertOne(char32_t c) {
  QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
  const QByteArray bytes = encoder.encode(QString::fromUcs4(&c, 1));
  if (encoder.hasError() || bytes.isEmpty()) return std::nullopt;
  const auto back = decodeOne(bytes.constData(), bytes.size());
  if (!back || back->toUcs4() != QList<uint>{static_cast<uint>(c)}) return std::nullopt;
  return bytes;
}

// Converters are costly to make, and an edit box measures its whole text at every key: each
// character's code is found once.
std::optional<QByteArray> encodeOne(char32_t c) {
  if (c < 0x80) return QByteArray(1, static_cast<char>(c));
  if (isRaw(c)) return QByteArray(1, static_cast<char>(c - kRawByteBase));
  static thread_local std::unordered_map<char32_t, std::optional<QByteArray>> codes;
  if (auto it = codes.find(c); it != codes.end()) return it->second;
  return codes.emplace(c, convertOne(c)).first->second;
}

// The characters of a UTF-8 text. QString::fromUtf8 drops a byte order mark at the start, which
// would vanish from the bytes without a word; here it stays a character (one with no code page
// 932 form).
QList<uint> characters(std::string_view utf8) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
  const QString text =
      decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return text.toUcs4();
}

}  // namespace

std::optional<std::string> encode(std::string_view utf8) {
  std::string out;
  bool keptBytes = false;
  for (char32_t c : characters(utf8)) {
    auto bytes = encodeOne(c);
    if (!bytes) return std::nullopt;
    keptBytes = keptBytes || isRaw(c);
    out.append(bytes->constData(), static_cast<size_t>(bytes->size()));
  }
  // A kept byte beside other characters may pair with them differently when read again (a kept
  // lead byte 81 before a typed "A" reads back as 、): such a text has no code page 932 form.
  if (keptBytes && decode(out) != utf8) return std::nullopt;
  return out;
}

std::string decode(std::string_view bytes) {
  QString out;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {  // ASCII as it is: the ICU table swaps a few control codes (1A, 1C, 7F)
      out += QChar(b);
      ++i;
      continue;
    }
    const qsizetype n = (isLeadByte(b) && i + 1 < bytes.size()) ? 2 : 1;
    if (auto s = readCode(bytes.data() + i, n)) {
      out += *s;
      i += static_cast<size_t>(n);
    } else {
      // A lead byte and a trail byte that make no character are kept as two bytes, cut as code
      // page 932 cuts them. Were the trail byte read as the start of the next character, a save
      // that writes that character's other code could join the bytes differently at the next
      // load.
      const size_t kept = n == 2 && isTrailByte(static_cast<unsigned char>(bytes[i + 1])) ? 2 : 1;
      for (size_t k = 0; k < kept; ++k) {
        const char32_t raw = kRawByteBase + static_cast<unsigned char>(bytes[i + k]);
        out += QString::fromUcs4(&raw, 1);
      }
      i += kept;
    }
  }
  return out.toStdString();
}

std::optional<int> byteLength(std::string_view utf8) {
  int total = 0;
  bool keptBytes = false;
  for (char32_t c : characters(utf8)) {
    if (c < 0x80) {
      total += 1;
      continue;
    }
    auto bytes = encodeOne(c);
    if (!bytes) return std::nullopt;
    keptBytes = keptBytes || isRaw(c);
    total += static_cast<int>(bytes->size());
  }
  if (keptBytes && !encode(utf8)) return std::nullopt;  // the same text that encode refuses
  return total;
}

}  // namespace tavimo::platform::cp932
