// The tip Qt shows for a text in the program's style (Fusion), drawn off screen, as a PNG file:
// what the chart's tip should look like, for a screenshot to be compared with.
// Usage: tip_picture TEXT OUT.png   (TEXT in UTF-8, its lines split by line ends)

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tip_picture TEXT OUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QWidget owner;
  owner.resize(640, 521);
  owner.show();
  QToolTip::showText(QPoint(10, 10), QString::fromUtf8(argv[1]), &owner);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) {
      if (w->grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 0;
      std::fprintf(stderr, "tip_picture: cannot write %s\n", argv[2]);
      return 1;
    }
  std::fprintf(stderr, "tip_picture: Qt showed no tip\n");
  return 1;
}
