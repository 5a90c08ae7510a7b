#include "platform/qt/icon.h"

#include <QImageReader>
#include <QPixmap>

// The icon is a resource built into the platform library (packaging/tavimo.png, also installed
// for the desktop entry).
static void loadIconResource() {
  Q_INIT_RESOURCE(tavimo_icons);
}

namespace tavimo::platform::qt {

namespace {

// Read once by Qt's own PNG reader, named: a reader left to guess the format, as QIcon's file
// engine is, first loads every image-format plugin (and the libraries they need) to ask each
// whether it reads the file.
const QImage& iconImage() {
  static const QImage image = [] {
    loadIconResource();
    QImageReader reader(QStringLiteral(":/tavimo/tavimo.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
  }();
  return image;
}

}  // namespace

QIcon programIcon() {
  return QIcon(QPixmap::fromImage(iconImage()));
}

}  // namespace tavimo::platform::qt
