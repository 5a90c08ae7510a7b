#include "platform/qt/icon.h"

// The icon is a resource built into the platform library (packaging/tavimo.png, also installed
// for the desktop entry).
static void loadIconResource() {
  Q_INIT_RESOURCE(tavimo_icons);
}

namespace tavimo::platform::qt {

QIcon programIcon() {
  static const bool loaded = (loadIconResource(), true);
  (void)loaded;
  return QIcon(QStringLiteral(":/tavimo/tavimo.png"));
}

}  // namespace tavimo::platform::qt
