#pragma once
// The Japanese gothic font that stands in for the Windows faces the forms name.

#include <QFont>
#include <QString>

namespace tavimo::platform::qt {

// Maps "ＭＳ ゴシック", "MS Gothic", "MSｺﾞｼｯｸ" and "FixedSys" to IPAGothic (then other Japanese
// gothic fonts). Call once after the application object exists.
void installFontSubstitutions();

// A font of the face at a character height in pixels, crisp (no antialiasing).
QFont pixelFont(const QString& face, int pixels, bool bold = false, bool italic = false);

}  // namespace tavimo::platform::qt
