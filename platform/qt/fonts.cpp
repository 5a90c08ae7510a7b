/*
 * Maps the Windows Japanese gothic faces to a list of fallback families, and builds pixel-sized
 * fonts that carry the same list themselves.
 */
#include "platform/qt/fonts.h"

#include <QStringList>

namespace tavimo::platform::qt {

namespace {
const QStringList& fallbacks() {
  static const QStringList list{"IPAGothic",        "IPAexGothic",
                                "VL Gothic",        "Noto Sans Mono CJK JP",
                                "Noto Sans CJK JP", "TakaoGothic"};
  return list;
}
}  // namespace

void installFontSubstitutions() {
  for (const char* face : {"ＭＳ ゴシック", "MS Gothic", "MSｺﾞｼｯｸ", "FixedSys"})
    QFont::insertSubstitutions(QString::fromUtf8(face), fallbacks());
}

QFont pixelFont(const QString& face, int pixels, bool bold, bool italic) {
  QFont font;
  // The requested face comes first, so the fallbacks count only where it is missing or lacks a
  // character, in the order of the list.
  QStringList families{face};
  families += fallbacks();
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace tavimo::platform::qt
