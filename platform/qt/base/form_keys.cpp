/*
 * Turns a layout's key, a code with modifier bits, into the sequence Qt matches shortcuts by: one
 * function translates the code, the other joins the modifiers to it.
 */
#include "platform/qt/base/form_keys.h"

#include "platform/errors.h"

namespace tavimo::platform::qt {

namespace {

Qt::Key qtKey(int code) {
  // Qt's codes of the letters and digits are their characters.
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return Qt::Key(code);
  // The twelve codes from kF1 on are taken as consecutive, as Qt's are, so the distance carries
  // over: kF1 + 4 gives Qt::Key_F5.
  if (code >= kF1 && code < kF1 + 12) return Qt::Key(Qt::Key_F1 + (code - kF1));
  switch (code) {
    case kEscape:
      return Qt::Key_Escape;
    case kMenu:
      return Qt::Key_Menu;
    case kUp:
      return Qt::Key_Up;
    case kDown:
      return Qt::Key_Down;
    case kHome:
      return Qt::Key_Home;
    case kPageUp:
      return Qt::Key_PageUp;
    case kPageDown:
      return Qt::Key_PageDown;
    case kReturn:
      return Qt::Key_Return;
    case kTab:
      return Qt::Key_Tab;
    case kSpace:
      return Qt::Key_Space;
    case kLeft:
      return Qt::Key_Left;
    case kRight:
      return Qt::Key_Right;
    default:
      break;
  }
  throw RuntimeError("a key of code " + std::to_string(code) +
                     " that the form runtime does not know");
}

}  // namespace

QKeySequence keySequence(const Key& key) {
  // Each bit is tested by itself, so kCtrl and kShift together give both modifiers, and no bit
  // gives the bare key.
  Qt::KeyboardModifiers modifiers;
  if (key.modifiers & kShift) modifiers |= Qt::ShiftModifier;
  if (key.modifiers & kCtrl) modifiers |= Qt::ControlModifier;
  if (key.modifiers & kAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, qtKey(key.code)));
}

}  // namespace tavimo::platform::qt
