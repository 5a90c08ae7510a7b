#pragma once
// What a screen reader is told of a change away from the focus: a chart drawn, a row or an era
// chosen by a key. Orca 43 speaks a name or description that changes only on the object with the
// focus, and Qt 6.4 has no announcement event; a notification that shows, though, Orca speaks at
// once wherever the focus is, its name then its description. So each announcement is a
// notification of the window shown anew with the words as its name.

#include <QString>

class QWidget;

namespace tavimo::platform::qt {

class Announcer {
 public:
  // The notification is a child of `window`, no bigger than nothing: it paints nothing and takes
  // neither the mouse nor the focus.
  explicit Announcer(QWidget& window);

  void announce(const QString& words);
  // The words last announced (empty: none yet), for the tests.
  QString lastWords() const;

 private:
  QWidget* notice_;
};

}  // namespace tavimo::platform::qt
