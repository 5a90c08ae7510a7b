#include "platform/qt/base/fonts.h"

#include <QFontDatabase>
#include <QHash>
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

namespace {
// The family a face is drawn in: the face itself where it is installed, else the first Japanese
// gothic font there is. Resolved once per face, so Qt matches one family and not a list each time.
QString familyFor(const QString& face) {
  static QHash<QString, QString> resolved;
  if (auto it = resolved.constFind(face); it != resolved.constEnd()) return *it;
  QString family = face;
  if (!QFontDatabase::hasFamily(face)) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : fallbacks())
      if (installed.contains(f)) {
        family = f;
        break;
      }
  }
  resolved.insert(face, family);
  return family;
}
}  // namespace

QFont pixelFont(const QString& face, int pixels, bool bold, bool italic) {
  QFont font;
  font.setFamily(familyFor(face));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace tavimo::platform::qt
