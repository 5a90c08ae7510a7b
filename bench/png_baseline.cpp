// The baseline of tavimo-chart: a Qt program that starts as the headless renderer does (the
// offscreen platform unless one is set), builds a 640 x 521 picture in the chart's background
// colour and writes it as a PNG file.
//
//   tavimo-png-baseline FILE

#include <QApplication>
#include <QColor>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavimo-png-baseline FILE\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QImage image(640, 521, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
