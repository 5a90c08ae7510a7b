#include "platform/qt/base/keypad_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tavimo::platform::qt {

KeypadLeftAlone::KeypadLeftAlone() {
  QCoreApplication::instance()->installEventFilter(this);
}

KeypadLeftAlone::~KeypadLeftAlone() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeypadLeftAlone::eventFilter(QObject* watched, QEvent* event) {
  // Qt asks the focus first whether it takes a key itself (ShortcutOverride); taken, no shortcut
  // runs, and the key is delivered as a key press.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::KeypadModifier)) {
    event->accept();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavimo::platform::qt
