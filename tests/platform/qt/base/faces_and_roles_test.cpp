// What every window of the Qt back end shares: the Windows faces the forms name, drawn in a
// Japanese gothic font, crisp, at a height in pixels; and the roles a screen reader is given.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include "platform/qt/base/accessible_parts.h"
#include "platform/qt/base/fonts.h"

namespace tavimo::platform::qt {
namespace {

bool drawsJapanese(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

TEST(Faces, EveryWindowsFaceOfTheFormsIsDrawnInAJapaneseGothicFont) {
  installFontSubstitutions();
  for (const char* face : {"ＭＳ ゴシック", "MS Gothic", "MSｺﾞｼｯｸ", "FixedSys"}) {
    SCOPED_TRACE(face);
    QFont named(QString::fromUtf8(face));
    named.setPixelSize(12);
    EXPECT_TRUE(drawsJapanese(QFontInfo(named).family()))
        << QFontInfo(named).family().toStdString();
    const QFontInfo pixel(pixelFont(QString::fromUtf8(face), 12));
    EXPECT_TRUE(drawsJapanese(pixel.family())) << pixel.family().toStdString();
    EXPECT_EQ(pixel.pixelSize(), 12);
  }
}

// A text of the pixel font in black on white has those two colours only: no grey of smoothing.
TEST(Faces, APixelFontDrawsInTwoColours) {
  for (const bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    QImage image(64, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(pixelFont(QString::fromUtf8("ＭＳ ゴシック"), 16, bold));
    painter.setPen(Qt::black);
    painter.drawText(2, 18, QString::fromUtf8("誕生日"));
    painter.end();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  }
}

TEST(Roles, AWidgetGivenARoleIsFoundInItAndKeepsItsName) {
  struct Case {
    AccessibleRole role;
    QAccessible::Role found;
  };
  for (const Case& c : {Case{AccessibleRole::Window, QAccessible::Window},
                        Case{AccessibleRole::Group, QAccessible::Grouping},
                        Case{AccessibleRole::Chart, QAccessible::Chart},
                        Case{AccessibleRole::Line, QAccessible::StaticText}}) {
    SCOPED_TRACE(static_cast<int>(c.role));
    QWidget widget;
    setAccessibleRole(&widget, c.role);  // before the name, whose change a screen reader hears
    widget.setAccessibleName(QString::fromUtf8("生年月日"));
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->role(), c.found);
    EXPECT_EQ(found->text(QAccessible::Name).toStdString(), "生年月日");
  }
  // One without a role stays as Qt has it.
  QWidget plain;
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
}

}  // namespace
}  // namespace tavimo::platform::qt
