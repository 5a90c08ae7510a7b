// The baseline of the program's start-up: a Qt Widgets window with the main form's client size
// (640 x 521), shown at once, ending right after its first paint (see first_paint.h).
//
//   tavimo-minimal-window                    an empty window: no text, so no font is loaded
//   tavimo-minimal-window --japanese-label   the same with one label of Japanese text, to show
//                                            what the font system's first use costs
//   tavimo-minimal-window --ipagothic-label  that label in IPAGothic, the program's face (the
//                                            default font searches the fallbacks for its glyphs)

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "first_paint.h"

int main(int argc, char** argv) {
  const bool ipaGothic = argc == 2 && std::strcmp(argv[1], "--ipagothic-label") == 0;
  const bool label = ipaGothic || (argc == 2 && std::strcmp(argv[1], "--japanese-label") == 0);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QWidget window;
  window.resize(640, 521);
  window.setWindowTitle(QStringLiteral("minimal"));
  if (label) {
    auto* text = new QLabel(QString::fromUtf8("生年月日を入力してください"), &window);
    text->move(8, 8);
    if (ipaGothic) {
      QFont face(QStringLiteral("IPAGothic"));
      face.setPixelSize(13);
      text->setFont(face);
    }
  }
  tavimo::bench::ExitAfterFirstPaint exitAfterPaint([&](QObject* o) { return o == &window; });
  app.installEventFilter(&exitAfterPaint);
  window.show();
  return app.exec();
}
