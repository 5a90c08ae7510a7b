// The baseline of the program's start-up: a Qt Widgets window with the main form's client size
// (640 x 521), shown at once, ending right after its first paint (see first_paint.h).
//
//   tavimo-minimal-window                    an empty window: no text, so no font is loaded
//   tavimo-minimal-window --japanese-label   the same with one label of Japanese text, to show
//                                            what the font system's first use costs

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "first_paint.h"

int main(int argc, char** argv) {
  const bool label = argc == 2 && std::strcmp(argv[1], "--japanese-label") == 0;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QWidget window;
  window.resize(640, 521);
  window.setWindowTitle(QStringLiteral("minimal"));
  if (label) (new QLabel(QString::fromUtf8("生年月日を入力してください"), &window))->move(8, 8);
  tavimo::bench::ExitAfterFirstPaint exitAfterPaint([&](QObject* o) { return o == &window; });
  app.installEventFilter(&exitAfterPaint);
  window.show();
  return app.exec();
}
