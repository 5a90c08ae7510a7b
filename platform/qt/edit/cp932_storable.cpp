#include "platform/qt/edit/cp932_storable.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <iterator>

#include "platform/text/cp932.h"

namespace tavimo::platform::qt {

namespace {

struct LookAlike {
  char32_t from, to;
};

// Characters that the JIS tables and other systems give where Windows' code page 932 has a
// character of its own that looks the same. Each target is stored in the bytes shown, and
// reads back as itself.
constexpr LookAlike kLookAlikes[] = {
    {U'\u301C', U'\uFF5E'},  // WAVE DASH → FULLWIDTH TILDE ～ (81 60)
    {U'\u2016', U'\u2225'},  // DOUBLE VERTICAL LINE → PARALLEL TO ∥ (81 61)
    {U'\u2212', U'\uFF0D'},  // MINUS SIGN → FULLWIDTH HYPHEN-MINUS － (81 7C)
    {U'\u00A2', U'\uFFE0'},  // CENT SIGN → FULLWIDTH CENT SIGN ￠ (81 91)
    {U'\u00A3', U'\uFFE1'},  // POUND SIGN → FULLWIDTH POUND SIGN ￡ (81 92)
    {U'\u00AC', U'\uFFE2'},  // NOT SIGN → FULLWIDTH NOT SIGN ￢ (81 CA)
    {U'\u2014', U'\u2015'},  // EM DASH → HORIZONTAL BAR ― (81 5C)
    {U'\u00A6', U'\uFFE4'},  // BROKEN BAR → FULLWIDTH BROKEN BAR ￤ (FA 55)
    // The JIS X 0201 half of Shift-JIS: Windows writes 5C and 7E for these, which read back here
    // as \ and ~; the full-width forms read back as what was pasted.
    {U'\u00A5', U'\uFFE5'},  // YEN SIGN → FULLWIDTH YEN SIGN ￥ (81 8F)
    {U'\u203E', U'\uFFE3'},  // OVERLINE → FULLWIDTH MACRON ￣ (81 50)
    {U'\u00A0', U' '},       // NO-BREAK SPACE → SPACE (20)
};

// One character as a text. QString::fromUcs4 would drop a U+FEFF at the start.
QString text(char32_t c) {
  return QStringView(QChar::fromUcs4(c)).toString();
}

bool storable(const QList<uint>& characters) {
  return !characters.isEmpty() && std::all_of(characters.begin(), characters.end(), [](uint c) {
    return cp932::byteLength(text(c).toStdString()).has_value();
  });
}

bool isVariationSelector(uint c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// A character code page 932 cannot store as it stands, in the form it can store, if any.
std::optional<QString> storableForm(const QString& cluster) {
  QList<uint> characters = cluster.normalized(QString::NormalizationForm_C).toUcs4();
  characters.removeIf(isVariationSelector);
  for (uint& c : characters)
    if (const auto alike = lookAlike(c)) c = *alike;
  if (!storable(characters)) return std::nullopt;
  QString form;
  for (const char32_t c : characters) form += text(c);
  return form;
}

}  // namespace

std::optional<char32_t> lookAlike(char32_t c) {
  const auto* it = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                                [c](const LookAlike& l) { return l.from == c; });
  if (it == std::end(kLookAlikes)) return std::nullopt;
  return it->to;
}

Cp932Storable keepCp932Storable(const QString& text) {
  QString visible = text;
  visible.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; });

  Cp932Storable out;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, visible);
  for (qsizetype from = 0, to; (to = clusters.toNextBoundary()) != -1; from = to) {
    const QString cluster = visible.mid(from, to - from);
    if (storable(cluster.toUcs4())) {  // as it stands: NFC would change 塚 (FA10) and Å (U+212B)
      out.text += cluster;
    } else if (const auto form = storableForm(cluster)) {
      out.text += *form;
    } else {
      out.leftOut << cluster;
    }
  }
  return out;
}

}  // namespace tavimo::platform::qt
