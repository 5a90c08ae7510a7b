// The Qt form runtime: forms from their layouts, byte limits, radio groups, the event queue, and
// the drawing surface with its log and picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "forms/forms.h"
#include "platform/draw/drawing_log.h"
#include "platform/errors.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

// Every test starts from a shown main form and a handler table that records what was delivered.
// Clicks only fill the runtime's queue, so a test drains it with deliverAll or deliverOldest
// before it looks at the record.
class QtFormTest : public ::testing::Test {
 protected:
  // The font substitutions go in before the form is made, since its controls get their fonts at
  // creation. A failed assertion in here makes GoogleTest skip the test body, so no test runs with
  // a null form.
  void SetUp() override {
    installFontSubstitutions();
    // The handler records its own key, so a test can compare both which handlers ran and in what
    // order. Era buttons 1 and 7 stand for the two separate radio groups.
    handlers.add(forms::onClick(forms::eraButton(1)),
                 [this](Form&) { delivered.push_back(forms::onClick(forms::eraButton(1))); });
    handlers.add(forms::onClick(forms::eraButton(7)),
                 [this](Form&) { delivered.push_back(forms::onClick(forms::eraButton(7))); });
    // The form's name is recorded with the click, which shows that the handler got the form the
    // button sits on.
    handlers.add(forms::onClick(forms::main::kShowButton),
                 [this](Form& f) { delivered.push_back("BUTTON1_ON " + std::string(f.name())); });
    // The runtime gets the table's address, and entries added afterwards still count: the close
    // box test adds its handler after this call.
    runtime.setHandlers(&handlers);
    form = &static_cast<QtForm&>(runtime.createForm(forms::mainForm()));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }

  // The cast is unchecked, so the name must be that of an edit box.
  QLineEdit* edit(std::string_view name) { return static_cast<QLineEdit*>(form->control(name)); }

  // Sends one key event per UTF-16 unit, carrying the character as text under an unknown key code,
  // because kanji have no key of their own. A character outside the basic plane would arrive as
  // two halves.
  static void typeText(QWidget* w, const QString& text) {
    w->setFocus();
    for (QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }

  // Runs until the queue is empty, so events that a handler queues meanwhile are delivered too.
  void deliverAll() {
    while (runtime.hasEvent()) runtime.deliverOldest();
  }

  QtFormRuntime runtime;
  HandlerTable handlers;
  std::vector<std::string> delivered;
  // Points to the form that the runtime created and finds again by name; the fixture does not
  // delete it.
  QtForm* form = nullptr;
};

TEST_F(QtFormTest, ControlsAreFoundByNameInAnyCase) {
  form->setText("edit1", "1990");
  EXPECT_EQ(form->text(forms::box::kBirthYear), "1990");
  EXPECT_EQ(form->text("Edit1"), "1990");
  // Nothing has set this button: the form opens with it on.
  EXPECT_TRUE(form->isOn("radio1"));
  EXPECT_THROW(form->text("EDIT99"), RuntimeError);
  EXPECT_THROW(form->text(forms::eraButton(1)), RuntimeError);  // not an edit box
}

TEST_F(QtFormTest, TheLayoutPlacesEveryControl) {
  EXPECT_EQ(form->control(forms::box::kBirthYear)->geometry(), QRect(400, 56, 56, 24));
  EXPECT_EQ(form->control(forms::main::kBirthdayDataButton)->geometry(), QRect(8, 40, 120, 32));
  EXPECT_EQ(form->control(forms::main::kTitle)->geometry(), QRect(8, 8, 312, 24));
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Tavimo3.2"));
  // The program icon: a pixel of its light square, above the curves.
  EXPECT_EQ(form->windowIcon().pixmap(32, 32).toImage().pixelColor(16, 4), QColor(244, 246, 250));
  // The whole drawing surface shows under the controls, and the window keeps that size: fixed,
  // so that a tiling window manager floats it rather than stretch or squeeze it.
  EXPECT_EQ(form->size(), QSize(640, 521));
  EXPECT_EQ(form->minimumSize(), QSize(640, 521));
  EXPECT_EQ(form->maximumSize(), QSize(640, 521));
  // The raster has the window's size, so surface coordinates are window coordinates, the last
  // pixel being 639, 520.
  EXPECT_EQ(form->raster().width(), 640);
  EXPECT_EQ(form->raster().height(), 521);
}

// The icon is built in as its pixels (tools/render_icons.sh writes them from the PNG).
TEST_F(QtFormTest, TheWindowIconIsThePackagedPng) {
  const QImage png(TAVIMO_SOURCE_DIR "/packaging/tavimo.png");
  // A file that fails to load gives a null image of size 0 x 0, so the test stops here rather than
  // compare nothing.
  ASSERT_EQ(png.size(), QSize(32, 32));
  const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // QImage counts images of different formats as unequal, hence one format for both.
  // Premultiplying also makes fully transparent pixels equal whatever colour they carried.
  EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(QtFormTest, EachControlIsMadeInTheFontSizeItOpensIn) {
  // The layout's 10 and 16 points would be 13 and 21 pixels.
  EXPECT_EQ(form->fontSize(forms::box::kName), 18);
  // pixelSize() gives -1 for a font set in points, so this also shows that the size was set in
  // pixels.
  EXPECT_EQ(edit(forms::box::kName)->font().pixelSize(), 18);
  EXPECT_EQ(form->fontSize(forms::main::kTitle), 22);
  EXPECT_TRUE(form->control(forms::main::kTitle)->font().bold());
  EXPECT_EQ(form->fontSize(forms::main::kShowButton), 14);
  // The form's own font, which the controls do not take.
  EXPECT_EQ(form->font().pixelSize(), 16);
}

TEST_F(QtFormTest, TypingStopsAtTheByteLimit) {
  form->setInputLimit(forms::box::kBirthYear, 4);
  typeText(edit(forms::box::kBirthYear), "19905");
  EXPECT_EQ(form->text(forms::box::kBirthYear), "1990");

  // Full-width characters count two bytes: seven fit into fourteen.
  form->setInputLimit(forms::box::kName, 14);
  // Eight characters make 16 bytes; the eighth would need bytes 15 and 16 and is refused whole.
  typeText(edit(forms::box::kName), QString::fromUtf8("山田太郎花子次郎"));
  EXPECT_EQ(form->text(forms::box::kName), "山田太郎花子次");
  // The box is full at 14 bytes, so without this nothing more could be typed.
  form->setText(forms::box::kName, "");
  typeText(edit(forms::box::kName), QString::fromUtf8("ab山田太郎花子"));  // 2 + 12 bytes
  EXPECT_EQ(form->text(forms::box::kName), "ab山田太郎花子");
}

TEST_F(QtFormTest, TextSetByTheProgramIsNeverCutButCannotGrow) {
  form->setInputLimit(forms::box::kBirthYear, 2);
  form->setText(forms::box::kBirthYear, "1990");
  EXPECT_EQ(form->text(forms::box::kBirthYear), "1990");
  QLineEdit* e = edit(forms::box::kBirthYear);
  e->setFocus();
  // Puts the cursor at the end with nothing selected, so that typing appends and Backspace takes
  // the last digit.
  e->end(false);
  QTest::keyClicks(e, "5");
  EXPECT_EQ(form->text(forms::box::kBirthYear), "1990");
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(form->text(forms::box::kBirthYear), "19");
  // Two bytes are left after the two deletions, and a third would pass the limit of 2.
  QTest::keyClicks(e, "8");
  EXPECT_EQ(form->text(forms::box::kBirthYear), "19");  // at the limit now
}

TEST_F(QtFormTest, TypedCharactersOutsideCodePage932AreLeftOutOrWrittenAsTheirLookAlikes) {
  typeText(edit(forms::box::kName),
           QString::fromUtf8("aé−b"));  // é has no form; U+2212 is written as －
  EXPECT_EQ(form->text(forms::box::kName), "a－b");
  // Both characters are in code page 932 although JIS X 0208 lacks them, so they stay, appended to
  // the text already there.
  typeText(edit(forms::box::kName), QString::fromUtf8("①髙"));
  EXPECT_EQ(form->text(forms::box::kName), "a－b①髙");
}

TEST_F(QtFormTest, RadioButtonsSetByTheProgramRunNoHandler) {
  // Button 7 has a handler, so a wrongly queued event would show in hasEvent(); a button without
  // one would prove nothing.
  form->setOn(forms::eraButton(7), true);
  form->setOn(forms::eraButton(6), true);
  EXPECT_FALSE(runtime.hasEvent());
  EXPECT_TRUE(form->isOn(forms::eraButton(6)));
  EXPECT_FALSE(form->isOn(forms::eraButton(7)));
  // Qt by itself refuses to uncheck the checked button of an exclusive group, so setOn has to get
  // round that.
  form->setOn(forms::eraButton(6), false);  // even the last button of a group can be switched off
  EXPECT_FALSE(form->isOn(forms::eraButton(6)));
}

TEST_F(QtFormTest, AClickRunsTheHandlerEvenOnAButtonAlreadyOn) {
  ASSERT_TRUE(form->isOn(forms::eraButton(1)));
  // Button 1 is on already and its state does not change, so the event has to come from the click
  // and not from a toggle. The point lies near the left edge because a radio button takes clicks
  // only on its indicator and label, which need not reach the widget's centre.
  QTest::mouseClick(form->control(forms::eraButton(1)), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(form->control(forms::eraButton(7)), Qt::LeftButton, {}, QPoint(6, 8));
  deliverAll();
  EXPECT_EQ(delivered, (std::vector<std::string>{forms::onClick(forms::eraButton(1)),
                                                 forms::onClick(forms::eraButton(7))}));
  // The two groups are independent.
  EXPECT_TRUE(form->isOn(forms::eraButton(1)));
  EXPECT_TRUE(form->isOn(forms::eraButton(7)));
  EXPECT_FALSE(form->isOn(forms::eraButton(6)));
}

TEST_F(QtFormTest, EventsWaitInTheQueueUntilDeliveredOneAtATime) {
  QTest::mouseClick(form->control(forms::main::kShowButton), Qt::LeftButton);
  QTest::mouseClick(form->control(forms::main::kPreviousMonthButton),
                    Qt::LeftButton);  // no handler: ignored
  QTest::mouseClick(form->control(forms::main::kShowButton), Qt::LeftButton);
  EXPECT_TRUE(delivered.empty());
  // Exactly one event goes out, though two are waiting.
  runtime.deliverOldest();
  EXPECT_EQ(delivered, (std::vector<std::string>{"BUTTON1_ON MAINFORM"}));
  deliverAll();
  // Three clicks, two deliveries: the one without a handler left no trace.
  EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(QtFormTest, AFullQueueDropsFurtherEvents) {
  auto* button = form->control(forms::main::kShowButton);
  // Nothing is delivered during the loop, so the queue fills up. The count must stay above
  // kQueueCapacity for the test to show any dropping.
  for (int i = 0; i < 70; ++i) QTest::mouseClick(button, Qt::LeftButton);
  deliverAll();
  EXPECT_EQ(delivered.size(), QtFormRuntime::kQueueCapacity);
}

TEST_F(QtFormTest, TabVisitsTheFiveDateBoxesAndShowOnly) {
  // The first box stands at the end again, so the sixth Tab must wrap round.
  const std::vector<std::string_view> order{forms::box::kBirthYear,    forms::box::kBirthMonth,
                                            forms::box::kBirthDay,     forms::box::kDisplayYear,
                                            forms::box::kDisplayMonth, forms::main::kShowButton,
                                            forms::box::kBirthYear};
  // QApplication::focusWidget() is null while no window of the program is active.
  form->activateWindow();
  form->control(forms::box::kBirthYear)->setFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->control(order[i])) << order[i];
  }
}

TEST_F(QtFormTest, AFormCannotBeCreatedTwice) {
  EXPECT_THROW(runtime.createForm(forms::mainForm()), RuntimeError);
  // The refused creation leaves the first form registered, and findForm ignores case as the
  // control names do.
  EXPECT_EQ(runtime.findForm("mainform"), form);
}

TEST_F(QtFormTest, ClosingTheMainWindowAsksTheProgramToEnd) {
  EXPECT_FALSE(runtime.endRequested());
  form->close();
  EXPECT_TRUE(runtime.endRequested());
}

TEST_F(QtFormTest, TheCloseBoxOfAFormRunsItsHandlerAtOnce) {
  bool closed = false;
  handlers.add(forms::onQueryClose(forms::kBirthdayFormName), [&](Form& f) {
    closed = true;
    runtime.closeForm(f);
  });
  Form& data = runtime.createForm(forms::birthdayForm());
  data.show();
  QTest::mouseClick(static_cast<QtForm&>(data).control(forms::data::kSelectSaveButton),
                    Qt::LeftButton);
  // The handler runs inside close(), with no delivery from the queue. It closes the form itself,
  // so data must not be used after this line.
  static_cast<QtForm&>(data).close();
  EXPECT_TRUE(closed);
  EXPECT_EQ(runtime.findForm(forms::kBirthdayFormName), nullptr);
  EXPECT_FALSE(runtime.hasEvent());  // its queued click went with it
  runtime.processMessages();
}

TEST_F(QtFormTest, TheSurfacePersistsAndRepaintsFromItsRaster) {
  form->surface().box(1, 139, 636, 510, 15, true);
  QApplication::processEvents();
  const QImage shot = form->grab().toImage();
  EXPECT_EQ(shot.pixelColor(1, 139), QColor(255, 255, 255));
  // One pixel left of the box the background is still silver, while both corners given to box()
  // are painted: its bounds are inclusive.
  EXPECT_EQ(shot.pixelColor(0, 139), QColor(192, 192, 192));
  EXPECT_EQ(form->picture().pixelColor(636, 510), QColor(255, 255, 255));
}

// Through the form's interface alone: the log takes every operation while attached and none
// after, and the PNG file holds the raster pixel for pixel.
// The form paints its surface a rectangle of the paint's region at a time: none is left out.
TEST_F(QtFormTest, EveryPixelBesideTheControlsIsTheSurfaces) {
  form->surface().box(0, 0, 639, 520, 12, true);
  form->surface().box(100, 20, 330, 400, 15, true);  // across controls and the chart's area
  QApplication::processEvents();
  const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture = form->picture();
  QRegion controls;
  // Only visible controls that fill their own background hide the surface. The others let it show
  // through, so their pixels are compared as well.
  for (const QWidget* w : form->findChildren<QWidget*>())
    if (w->autoFillBackground() && w->isVisible())
      controls += QRect(w->mapTo(form, QPoint(0, 0)), w->size());
  ASSERT_EQ(shot.size(), QSize(640, 521));
  int differing = 0, compared = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (!controls.contains(QPoint(x, y))) {
        ++compared;
        if (shot.pixel(x, y) != picture.pixel(x, y)) ++differing;
      }
  EXPECT_EQ(differing, 0);
  // Guards against an empty success: more than 166720 of the 333440 pixels must really have been
  // compared.
  EXPECT_GT(compared, 640 * 521 / 2);
}

TEST_F(QtFormTest, TheFormHandsOutItsDrawingLogAndItsPicture) {
  Form& f = *form;
  DrawingLog log;
  f.setDrawingLog(&log);
  f.surface().box(1, 139, 636, 510, 15, true);
  f.surface().line(10, 150, 300, 400, 4);
  f.surface().text(20, 160, "今日", 1);
  // Detaching ends the recording before the point is drawn, and the log is a local that goes
  // before the form does.
  f.setDrawingLog(nullptr);
  f.surface().point(5, 200, 12);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_NE(log.lines()[0].find("\"box\""), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[2].find("今日"), std::string::npos) << log.lines()[2];

  const std::string png = f.pngBytes();
  // The explicit length compares the eight bytes of the PNG signature.
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                        static_cast<int>(png.size()), "PNG")
                           .convertToFormat(QImage::Format_RGB32);
  const Raster& raster = form->raster();
  ASSERT_EQ(image.width(), raster.width());
  ASSERT_EQ(image.height(), raster.height());
  long differing = 0;
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      const Rgb c = raster.at(x, y);
      // Adds 1 for a pixel that differs. qRgb sets full alpha, as pixel() does for an RGB32 image,
      // so only the colours count.
      differing += image.pixel(x, y) != qRgb(c.r, c.g, c.b);
    }
  EXPECT_EQ(differing, 0);
  const Rgb pointColor = graphicsColor(12);  // drawn after the log went, still in the picture
  EXPECT_EQ(image.pixel(5, 200), qRgb(pointColor.r, pointColor.g, pointColor.b));
}

}  // namespace
}  // namespace tavimo::platform::qt
