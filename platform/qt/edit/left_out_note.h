#pragma once
// The note that names the characters an edit box left out of an insertion because code page 932
// cannot store them: 「入力できない文字を除きました：😀」. It looks like a tooltip but is a label of
// the box's window, so that it takes neither the focus nor the input method, moves with the
// window, lets clicks through to the controls under it, and stays when the box's menu closes
// (QToolTip goes at any change of focus, and a paste from the menu ends with one). The box hides
// it at its next key, commit or paste and when the focus moves on; it goes by itself after a few
// seconds.

#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace tavimo::platform::qt {

// The note's words, as its form's layout gives them.
struct LeftOutWords {
  QString lead, separator, more;
};

class LeftOutNote : public QLabel {
  // A type of its own to Qt: findChild<LeftOutNote*> tells the note from the window's labels.
  Q_OBJECT

 public:
  explicit LeftOutNote(QWidget* window);

  // Shows the note with its top-left corner at `at` (in the window), inside the window, wrapped to
  // `width` when it is wider (0: one line).
  void tell(QPoint at, const LeftOutWords& words, const QStringList& leftOut, int width = 0);

  // The note's text: the lead, then each character once, the first eight, as itself or by its
  // code when it does not show (U+2028); `more` after them when there were more.
  static QString message(const LeftOutWords& words, const QStringList& leftOut);

 private:
  QTimer expiry_;
};

}  // namespace tavimo::platform::qt
