#pragma once
// The keypad is the screen reader's. Orca's desktop layout reviews the window with the keypad's
// keys (with NumLock off: the arrows, Home, End, PageUp, PageDown, the 5 in the middle, Insert and
// Delete; and /, *, -, + and Enter), and Qt's bridge to it hands it a key only as a key press. Qt
// runs a shortcut before any key press, and takes a keypad key for its plain one: the keypad's 9
// (PageUp) stepped the month, and Orca never heard it. While one of these lives, no shortcut of the
// program's windows runs on a keypad key: the key goes on as a key press, to the screen reader
// first and then, when it leaves the key, to the widget with the focus.

#include <QObject>

namespace tavimo::platform::qt {

class KeypadLeftAlone : public QObject {
 public:
  // Watches every window of the application.
  KeypadLeftAlone();
  ~KeypadLeftAlone() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavimo::platform::qt
