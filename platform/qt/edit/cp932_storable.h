#pragma once
// What code page 932 can store of a text that comes into an edit box, taken one character as the
// user sees it (a grapheme cluster) at a time:
// - a control character never comes in (TAB aside, which the data file keeps);
// - a character that code page 932 stores as it stands is kept as it stands: no folding, so a
//   full-width letter stays full-width and an IBM extension kanji stays itself;
// - one it cannot store is composed (a decomposed が becomes が), its variation selectors dropped,
//   and then written with its code page 932 look-alike when it has one (〜 WAVE DASH as ～, the
//   code Windows writes for it);
// - what still cannot be stored is left out whole, and listed.

#include <QString>
#include <QStringList>
#include <optional>

namespace tavimo::platform::qt {

struct Cp932Storable {
  QString text;         // what can be stored, in its order
  QStringList leftOut;  // each character left out, as it came
};

// The text as the rule above keeps it, and what it leaves out.
Cp932Storable keepCp932Storable(const QString& text);

// The character code page 932 has in place of one it lacks (U+301C gives U+FF5E), if any.
std::optional<char32_t> lookAlike(char32_t c);

}  // namespace tavimo::platform::qt
