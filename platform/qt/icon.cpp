#include "platform/qt/icon.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace tavimo::platform::qt {

QIcon programIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(192, 192, 192));
  QPainter p(&pixmap);
  p.fillRect(2, 2, 28, 28, Qt::white);
  p.setPen(Qt::black);
  p.drawLine(3, 16, 28, 16);
  const QColor colors[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
  const double periods[] = {9.0, 12.0, 15.0};
  for (int k = 0; k < 3; ++k) {
    p.setPen(colors[k]);
    for (int x = 3; x < 29; ++x) {
      const auto y =
          static_cast<int>(std::lround(16 - 10 * std::sin((x - 3) * 2 * M_PI / periods[k])));
      p.drawPoint(x, y);
    }
  }
  return QIcon(pixmap);
}

}  // namespace tavimo::platform::qt
