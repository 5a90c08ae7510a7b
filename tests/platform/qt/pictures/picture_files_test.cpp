// The PNG writer: a picture of few colours is written with a palette, one of more colours with
// its pixels as they are; either reads back as the very picture.

#include "platform/qt/pictures/picture_files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

namespace tavimo::platform::qt {
namespace {

// The colour type of a PNG's header (3: palette, 2: RGB, 6: RGB with alpha).
int colourType(const std::string& png) {
  return static_cast<unsigned char>(png.at(25));
}

QImage readBack(const std::string& png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                          "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

// A picture of `colours` colours, each a few pixels in a row, then the first colour again.
QImage picture(int colours) {
  QImage image(64, 40, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int i = (y * image.width() + x) / 3 % (colours + 1) % colours;
      image.setPixel(x, y, qRgb(255 - i * 7 % 256, i * 13 % 256, i / 2));
    }
  return image;
}

TEST(PngOf, AtMost256ColoursAreWrittenWithAPaletteAndMoreAsPixels) {
  const struct { int colours, type; } cases[] = {{1, 3}, {16, 3}, {256, 3}, {257, 2}, {600, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colours);
    const QImage image = picture(c.colours);
    const std::string png = pngOf(image);
    ASSERT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(colourType(png), c.type);
    EXPECT_EQ(readBack(png), image);
  }
}

TEST(PngOf, APictureWithTransparencyKeepsIt) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 0));
  image.setPixel(3, 3, qRgba(200, 100, 50, 255));
  const std::string png = pngOf(image);
  EXPECT_EQ(colourType(png), 6);
  const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                       static_cast<int>(png.size()), "PNG");
  EXPECT_EQ(back.pixel(0, 0), qRgba(10, 20, 30, 0));
  EXPECT_EQ(back.pixel(3, 3), qRgba(200, 100, 50, 255));
}

}  // namespace
}  // namespace tavimo::platform::qt
