// The forms' buttons are drawn with one palette for each set of colours, so that the style's
// images of them, which Qt's pixmap cache keys on the palette, are found again when a form is
// opened anew instead of being added to the cache once more.

#include "platform/qt/runtime/shared_palette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <set>

#include "forms/forms.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

// Fusion, as the program has it, noting the palette each button is drawn with.
class PaletteRecordingStyle : public QProxyStyle {
 public:
  PaletteRecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelButtonCommand || element == PE_IndicatorRadioButton)
      keys.insert(option->palette.cacheKey());
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  mutable std::set<qint64> keys;
};

class SharedPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    style = new PaletteRecordingStyle;  // the application owns it
    QApplication::setStyle(style);
    installFontSubstitutions();
  }

  // The keys of the palettes the form's buttons are drawn with, the form opened afresh.
  std::set<qint64> keysOfAnOpening(const FormLayout& layout) {
    style->keys.clear();
    Form& form = runtime.createForm(layout);
    form.show();
    auto* widget = dynamic_cast<QWidget*>(&form);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    widget->grab();  // every control painted
    runtime.closeForm(form);
    runtime.processMessages();  // deleted
    return style->keys;
  }

  PaletteRecordingStyle* style = nullptr;
  QtFormRuntime runtime;
};

TEST_F(SharedPaletteTest, AFormOpenedAgainDrawsItsButtonsWithTheSamePalettes) {
  for (const FormLayout* layout : {&forms::birthdayForm(), &forms::mainForm()}) {
    const std::set<qint64> first = keysOfAnOpening(*layout);
    ASSERT_FALSE(first.empty()) << layout->name;
    EXPECT_EQ(keysOfAnOpening(*layout), first) << layout->name;
  }
}

TEST_F(SharedPaletteTest, ButtonsOfOneColourShareOnePalette) {
  // The data form's seven buttons and five row marks are black on silver, as are the main form's
  // buttons and era marks: one palette for each kind of control in that colour.
  std::set<qint64> keys = keysOfAnOpening(forms::birthdayForm());
  EXPECT_LE(keys.size(), 2u);
  keys.merge(keysOfAnOpening(forms::mainForm()));
  EXPECT_LE(keys.size(), 4u);
}

TEST(SharedPalette, EqualPalettesAreOneAndOthersApart) {
  QPalette a;
  a.setColor(QPalette::Button, QColor(192, 192, 192));
  // The same colours in a copy of its own: changed, then set back.
  QPalette aCopy = a;
  aCopy.setBrush(QPalette::Active, QPalette::Window, QColor(1, 2, 3));
  aCopy.setBrush(QPalette::Active, QPalette::Window, a.brush(QPalette::Active, QPalette::Window));
  ASSERT_NE(aCopy.cacheKey(), a.cacheKey());
  QPalette b = a;
  b.setBrush(QPalette::Disabled, QPalette::ButtonText, QColor(1, 2, 3));
  EXPECT_EQ(sharedPalette(aCopy).cacheKey(), sharedPalette(a).cacheKey());
  EXPECT_NE(sharedPalette(b).cacheKey(), sharedPalette(a).cacheKey());
  EXPECT_EQ(sharedPalette(b), b);
}

}  // namespace
}  // namespace tavimo::platform::qt
