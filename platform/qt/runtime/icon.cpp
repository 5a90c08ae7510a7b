#include "platform/qt/runtime/icon.h"

#include <QPixmap>
#include <QResource>

// The icon is a resource built into the platform library (packaging/tavimo.rgba, the pixels of
// packaging/tavimo.png, which is also installed for the desktop entry).
static void loadIconResource() {
  Q_INIT_RESOURCE(tavimo_icons);
}

namespace tavimo::platform::qt {

namespace {

constexpr int kIconSize = 32;

// Made from its pixels once, with no decoder: reading the PNG would load libpng, and a reader
// left to guess the format, as QIcon's file engine is, every image-format plugin too.
const QImage& iconImage() {
  static const QImage image = [] {
    loadIconResource();
    const QByteArray pixels = QResource(QStringLiteral(":/tavimo/tavimo.rgba")).uncompressedData();
    if (pixels.size() != kIconSize * kIconSize * 4) return QImage();
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), kIconSize, kIconSize,
                  kIconSize * 4, QImage::Format_RGBA8888)
        .copy();
  }();
  return image;
}

}  // namespace

QIcon programIcon() {
  return QIcon(QPixmap::fromImage(iconImage()));
}

}  // namespace tavimo::platform::qt
