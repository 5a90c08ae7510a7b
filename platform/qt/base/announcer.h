#pragma once
// What a screen reader is told of a change away from the focus: a chart drawn, a row or an era
// chosen by a key. Orca 43 speaks a name or description that changes only on the object with the
// focus, and Qt 6.4 has no announcement event; a notification that shows, though, Orca speaks at
// once wherever the focus is, its name then its description. So each announcement is a
// notification of the window shown anew with the words as its name.

#include <QObject>
#include <QString>

class QWidget;

namespace tavimo::platform::qt {

class Announcer : public QObject {
 public:
  // The notification is a child of `window`, no bigger than nothing: it paints nothing and takes
  // neither the mouse nor the focus.
  explicit Announcer(QWidget& window);

  // Said at once in the active window. A window yet to get the keyboard (the main form back after
  // the data form's 選択・保存) says them once it has it: the screen reader says a window that
  // becomes active and its focus first, and would cut off words said before.
  void announce(const QString& words);
  // The words last announced, or waiting to be (empty: none yet), for the tests.
  QString lastWords() const { return words_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void say();

  QWidget* notice_;
  QString words_;
  bool waiting_ = false;
};

}  // namespace tavimo::platform::qt
