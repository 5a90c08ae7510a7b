#include "platform/qt/pictures/pdf_text_map.h"

#include <QHash>
#include <QRawFont>
#include <algorithm>
#include <map>

namespace tavimo::platform::qt {

namespace {

// For each glyph of the font, the lowest code point of the Basic Multilingual Plane that the
// font maps to it: the name Qt gives the glyph. Made once per font file.
const QHash<quint32, char32_t>& lowestCodeOfGlyphs(const QRawFont& raw) {
  static std::map<QString, QHash<quint32, char32_t>> byFont;
  const QString key = raw.familyName() + '/' + raw.styleName();
  auto found = byFont.find(key);
  if (found != byFont.end()) return found->second;
  QHash<quint32, char32_t> lowest;
  std::vector<QChar> codes;
  for (char32_t u = 1; u < 0x10000; ++u)
    if (u < 0xD800 || u > 0xDFFF) codes.push_back(QChar(static_cast<char16_t>(u)));
  std::vector<quint32> glyphs(codes.size());
  int count = static_cast<int>(glyphs.size());
  if (raw.glyphIndexesForChars(codes.data(), static_cast<int>(codes.size()), glyphs.data(), &count))
    for (size_t i = 0; i < codes.size(); ++i)
      if (glyphs[i] != 0 && !lowest.contains(glyphs[i]))
        lowest.insert(glyphs[i], codes[i].unicode());
  return byFont.emplace(key, std::move(lowest)).first->second;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The code unit of a `<XXXX>` entry at `at`, or -1.
int entryAt(const std::string& s, size_t at) {
  if (at + 6 > s.size() || s[at] != '<' || s[at + 5] != '>') return -1;
  int v = 0;
  for (size_t i = at + 1; i < at + 5; ++i) {
    const int d = hexValue(s[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void writeEntry(std::string& s, size_t at, char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < 4; ++i) s[at + 1 + i] = kHex[(c >> (12 - 4 * i)) & 15];
}

// The places of the entries of one `beginbfrange ... endbfrange` (`ranges`) or `beginbfchar ...
// endbfchar` section that name one glyph each: a list's entries, the target of a range of one
// code, a character's target. (A range from one target counts up from it.)
std::vector<size_t> namesIn(const std::string& s, size_t begin, size_t end, bool ranges) {
  std::vector<size_t> entries, names;  // the entries outside lists
  for (size_t at = begin; at < end; ++at) {
    if (s[at] == '[') {
      const size_t close = std::min(s.find(']', at), end);
      for (size_t i = at; i < close; ++i)
        if (s[i] == '<') names.push_back(i);
      entries.clear();  // a list ends its line
      at = close;
    } else if (s[at] == '<') {
      entries.push_back(at);
      if (entries.size() == (ranges ? 3u : 2u)) {
        if (!ranges || entryAt(s, entries[0]) == entryAt(s, entries[1])) names.push_back(at);
        entries.clear();
      }
    }
  }
  return names;
}

}  // namespace

std::u32string charactersOf(const std::vector<PictureLayer>& layers) {
  std::u32string chars;
  for (const auto& layer : layers)
    for (const auto& run : layer.texts)
      for (const char32_t c : run.chars)
        if (chars.find(c) == std::u32string::npos) chars.push_back(c);
  return chars;
}

void correctTextMaps(std::string& pdf, const QFont& font, const std::u32string& drawn) {
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return;
  const auto& lowest = lowestCodeOfGlyphs(raw);
  // What each name that is not a drawn character stands for.
  std::map<char32_t, char32_t> renamed;
  for (const char32_t c : drawn) {
    if (c >= 0x10000) continue;
    const QList<quint32> glyph = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    if (glyph.size() != 1) continue;
    const auto name = lowest.constFind(glyph[0]);
    if (name == lowest.constEnd() || *name == c || drawn.find(*name) != std::u32string::npos)
      continue;
    renamed.emplace(*name, c);
  }
  if (renamed.empty()) return;
  for (const bool ranges : {true, false}) {
    const std::string open = ranges ? "beginbfrange" : "beginbfchar";
    const std::string close = ranges ? "endbfrange" : "endbfchar";
    for (size_t at = pdf.find(open); at != std::string::npos; at = pdf.find(open, at)) {
      const size_t end = pdf.find(close, at);
      if (end == std::string::npos) break;
      for (const size_t name : namesIn(pdf, at + open.size(), end, ranges)) {
        const int code = entryAt(pdf, name);
        if (code < 0) continue;
        if (auto r = renamed.find(static_cast<char32_t>(code)); r != renamed.end())
          writeEntry(pdf, name, r->second);
      }
      at = end;
    }
  }
}

}  // namespace tavimo::platform::qt
