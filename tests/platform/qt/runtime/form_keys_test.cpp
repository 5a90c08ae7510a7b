// The forms' keys through the real form runtime: each key queues what a click on its control
// queues (or moves the row mark, closes the data form, opens the chart's menu at the chart) from
// wherever the focus is, types nothing into the box that has it, and takes no key that the forms,
// their edit boxes or the input method already use.

#include "platform/qt/base/form_keys.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <map>

#include "forms/forms.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform::qt {
namespace {

struct Press {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QString keyText(const Press& p) {
  return QKeySequence(QKeyCombination(p.modifiers, p.key)).toString();
}

class FormKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installFontSubstitutions();
    // Every event the two forms can queue is recorded, with the form it came from.
    for (const FormLayout* layout : {&forms::mainForm(), &forms::birthdayForm()}) {
      for (const ControlLayout& c : layout->controls)
        if (c.kind == ControlKind::Radio || c.kind == ControlKind::Button)
          record(forms::onClick(c.name));
      for (const MenuItem& item : layout->surfaceMenu) record(forms::onMenuItem(item.event));
    }
    handlers.add(forms::onQueryClose(forms::kBirthdayFormName), [this](Form& f) {
      delivered.push_back(forms::onQueryClose(forms::kBirthdayFormName));
      runtime.closeForm(f);
    });
    runtime.setHandlers(&handlers);
    main = &open(forms::mainForm());
  }
  void record(const std::string& name) {
    handlers.add(name, [this, name](Form&) { delivered.push_back(name); });
  }
  QtForm& open(const FormLayout& layout) {
    auto& form = static_cast<QtForm&>(runtime.createForm(layout));
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  // The key pressed in `control` of the form, which has the focus; what it queued, delivered.
  std::vector<std::string> pressIn(QtForm& form, std::string_view control, const Press& p) {
    QWidget* w = form.control(control);
    w->setFocus();
    QTest::keyClick(w, p.key, p.modifiers);
    delivered.clear();
    while (runtime.hasEvent()) runtime.deliverOldest();
    return delivered;
  }

  QtFormRuntime runtime;
  HandlerTable handlers;
  std::vector<std::string> delivered;
  QtForm* main = nullptr;
};

// The main form's keys, from a box that holds a text with its cursor inside it: each queues its
// control's click (a radio button is also switched on), and the box keeps its text and cursor.
TEST_F(FormKeysTest, TheMainFormsKeysQueueTheirControlsClicks) {
  using namespace forms;
  struct Case {
    Press press;
    std::string_view from;  // the control with the focus
    std::vector<std::string> queued;
  } const cases[] = {
      {{Qt::Key_F1}, box::kBirthYear, {"BUTTON11_ON"}},
      {{Qt::Key_Q, Qt::ControlModifier}, box::kDisplayMonth, {"BUTTON4_ON"}},
      {{Qt::Key_V, Qt::AltModifier}, box::kBirthDay, {"BUTTON1_ON"}},
      {{Qt::Key_D, Qt::AltModifier}, box::kName, {"BUTTON10_ON"}},
      {{Qt::Key_C, Qt::AltModifier}, box::kBirthYear, {"BUTTON5_ON"}},
      {{Qt::Key_T, Qt::AltModifier}, box::kDisplayYear, {"BUTTON12_ON"}},
      {{Qt::Key_3, Qt::AltModifier}, box::kBirthYear, {"RADIO3_ON"}},
      {{Qt::Key_5, Qt::AltModifier}, box::kDisplayYear, {"RADIO5_ON"}},
      {{Qt::Key_1, Qt::AltModifier}, box::kBirthYear, {"RADIO1_ON"}},
      {{Qt::Key_2, Qt::ControlModifier}, box::kBirthYear, {"RADIO7_ON"}},
      {{Qt::Key_4, Qt::ControlModifier}, box::kDisplayMonth, {"RADIO9_ON"}},
      {{Qt::Key_1, Qt::ControlModifier}, box::kName, {"RADIO6_ON"}},
      // The keys the form had already, unchanged.
      {{Qt::Key_PageUp}, box::kBirthYear, {"BUTTON2_ON"}},
      {{Qt::Key_PageDown}, box::kName, {"BUTTON3_ON"}},
      {{Qt::Key_P, Qt::ControlModifier}, box::kBirthYear, {"PICTURE_PRINT"}},
      {{Qt::Key_S, Qt::ControlModifier}, box::kBirthYear, {"PICTURE_SAVE"}},
      {{Qt::Key_I, Qt::ControlModifier}, box::kDisplayYear, {"PICTURE_CALENDAR"}},
      {{Qt::Key_M, Qt::ControlModifier}, box::kName, {"PICTURE_PARTNER"}},
      // The keypad's keys are the screen reader's (its review keys with NumLock off).
      {{Qt::Key_PageUp, Qt::KeypadModifier}, box::kBirthYear, {}},
      {{Qt::Key_PageDown, Qt::KeypadModifier}, box::kName, {}},
      {{Qt::Key_Return}, box::kBirthYear, {}},  // no default button
      {{Qt::Key_Tab}, box::kBirthYear, {}},
      {{Qt::Key_C, Qt::ControlModifier}, box::kBirthYear, {}},  // the copy key queues nothing
      // Keys of the data form do nothing here.
      {{Qt::Key_Escape}, box::kBirthYear, {}},
      {{Qt::Key_Down}, box::kBirthYear, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyText(c.press).toStdString());
    auto* box = static_cast<QLineEdit*>(main->control(c.from));
    box->setText("19");
    box->setCursorPosition(1);
    EXPECT_EQ(pressIn(*main, c.from, c.press), c.queued);
    EXPECT_EQ(box->text(), "19");
    if (c.press.key != Qt::Key_Tab) {
      EXPECT_EQ(box->cursorPosition(), 1);
    }
  }
  // The era keys switched their buttons on as clicks do, each group on its own.
  EXPECT_TRUE(main->isOn(forms::eraButton(1)));
  EXPECT_TRUE(main->isOn(forms::eraButton(6)));
  pressIn(*main, box::kBirthYear, {Qt::Key_4, Qt::AltModifier});
  EXPECT_TRUE(main->isOn(forms::eraButton(4)));
  EXPECT_FALSE(main->isOn(forms::eraButton(1)));
  EXPECT_TRUE(main->isOn(forms::eraButton(6)));
}

// A key works wherever the focus is in its form: on a button, on a radio button.
TEST_F(FormKeysTest, AKeyWorksFromAButtonAndARadioButton) {
  EXPECT_EQ(pressIn(*main, forms::main::kShowButton, {Qt::Key_F1}),
            std::vector<std::string>{"BUTTON11_ON"});
  EXPECT_EQ(pressIn(*main, forms::eraButton(8), {Qt::Key_Q, Qt::ControlModifier}),
            std::vector<std::string>{"BUTTON4_ON"});
  // Return on the focused button presses it, as Qt's buttons do: no key of the form takes it.
  EXPECT_EQ(pressIn(*main, forms::main::kShowButton, {Qt::Key_Return}),
            std::vector<std::string>{"BUTTON1_ON"});
}

// Up and Down move the row mark as a click on the row above or below does, from a box or a mark,
// and stop at the first and the last row; the page keys click the page buttons, Alt+C and Alt+S
// the form's two buttons, Esc its close box.
TEST_F(FormKeysTest, TheDataFormsKeysMoveTheRowMarkAndPressItsButtons) {
  using namespace forms::data;
  QtForm& data = open(forms::birthdayForm());
  struct Case {
    Press press;
    std::string_view from;
    std::vector<std::string> queued;
    int markedAfter;  // the row whose mark is on afterwards
  } const cases[] = {
      {{Qt::Key_Up}, row(0).name, {}, 0},  // the first row stays
      {{Qt::Key_Down}, row(0).name, {"RADIO12_ON"}, 1},
      {{Qt::Key_Down}, row(1).year, {"RADIO13_ON"}, 2},
      {{Qt::Key_Down}, row(2).mark, {"RADIO14_ON"}, 3},
      {{Qt::Key_Down}, row(0).day, {"RADIO15_ON"}, 4},
      {{Qt::Key_Down}, row(4).name, {}, 4},  // the last row stays
      {{Qt::Key_Up}, kSelectSaveButton, {"RADIO14_ON"}, 3},
      {{Qt::Key_Down, Qt::KeypadModifier}, row(0).name, {}, 3},  // the screen reader's
      {{Qt::Key_A, Qt::AltModifier}, row(3).name, {"RADIO16_ON"}, 3},
      {{Qt::Key_B, Qt::AltModifier}, row(3).month, {"RADIO17_ON"}, 3},
      {{Qt::Key_C, Qt::AltModifier}, row(0).name, {"BUTTON8_ON"}, 3},
      {{Qt::Key_S, Qt::AltModifier}, row(0).name, {"BUTTON9_ON"}, 3},
      {{Qt::Key_Return}, kSelectSaveButton, {"BUTTON9_ON"}, 3},
      // The main form's keys do nothing here.
      {{Qt::Key_PageDown}, row(0).name, {}, 3},
      {{Qt::Key_F1}, row(0).name, {}, 3},
      {{Qt::Key_P, Qt::ControlModifier}, row(0).name, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyText(c.press).toStdString());
    EXPECT_EQ(pressIn(data, c.from, c.press), c.queued);
    EXPECT_TRUE(data.isOn(row(c.markedAfter).mark));
  }
  EXPECT_TRUE(data.isOn(kPageB));

  // With no row marked, Down marks the first row and Up the last.
  data.setOn(row(3).mark, false);
  EXPECT_EQ(pressIn(data, row(0).name, {Qt::Key_Down}), std::vector<std::string>{"RADIO11_ON"});
  data.setOn(row(0).mark, false);
  EXPECT_EQ(pressIn(data, row(0).name, {Qt::Key_Up}), std::vector<std::string>{"RADIO15_ON"});

  // Esc, from a box, is the close box: its handler runs at once.
  data.control(row(2).name)->setFocus();
  QTest::keyClick(data.control(row(2).name), Qt::Key_Escape);
  EXPECT_EQ(delivered.back(), "FORM2_QUERYCLOSE");
  EXPECT_EQ(runtime.findForm(forms::kBirthdayFormName), nullptr);
  runtime.processMessages();
}

// Alt+N puts the focus in the name box, which Tab never reaches, from anywhere in the main form,
// its text chosen as Tab would leave it; it queues nothing.
TEST_F(FormKeysTest, AltNGoesToTheNameBoxWithItsTextChosen) {
  using namespace forms;
  auto* name = static_cast<QLineEdit*>(main->control(box::kName));
  name->setText(QString::fromUtf8("山田"));
  for (std::string_view from : {box::kBirthYear, box::kDisplayMonth, main::kShowButton}) {
    SCOPED_TRACE(std::string(from));
    EXPECT_EQ(pressIn(*main, from, {Qt::Key_N, Qt::AltModifier}), std::vector<std::string>{});
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->selectedText(), QString::fromUtf8("山田"));
  }
}

// A key that switches a radio button on says it, the focus left where it was: an era with the
// year it counts, a row with the name in its box (the row that stays at either end again); a
// click, which gives the button the focus, says nothing more.
TEST_F(FormKeysTest, AKeyThatChoosesARadioButtonSaysWhatItChose) {
  using namespace forms;
  EXPECT_EQ(main->lastAnnouncement(), QString());
  pressIn(*main, box::kBirthYear, {Qt::Key_2, Qt::AltModifier});
  EXPECT_EQ(main->lastAnnouncement(), QString::fromUtf8("生年の暦 平成"));
  pressIn(*main, box::kName, {Qt::Key_5, Qt::ControlModifier});
  EXPECT_EQ(main->lastAnnouncement(), QString::fromUtf8("表示年の暦 明治"));
  EXPECT_EQ(QApplication::focusWidget(), main->control(box::kName));
  static_cast<QAbstractButton*>(main->control(eraButton(3)))->click();
  EXPECT_EQ(main->lastAnnouncement(), QString::fromUtf8("表示年の暦 明治"));

  QtForm& data = open(forms::birthdayForm());
  data.setText(data::row(1).name, "鈴木");
  struct Case {
    Press press;
    const char* said;
  } const cases[] = {
      {{Qt::Key_Down}, "2行目 鈴木"},
      {{Qt::Key_Down}, "3行目"},  // an empty row: its name alone
      {{Qt::Key_Up}, "2行目 鈴木"},
      {{Qt::Key_Up}, "1行目"},
      {{Qt::Key_Up}, "1行目"},  // the top row stays, and is said again
      {{Qt::Key_B, Qt::AltModifier}, "ページB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyText(c.press).toStdString());
    pressIn(data, data::row(0).year, c.press);
    EXPECT_EQ(data.lastAnnouncement(), QString::fromUtf8(c.said));
    EXPECT_EQ(QApplication::focusWidget(), data.control(data::row(0).year));
  }
}

// Shift+F10 and the menu key open the chart's menu at the top-left corner of the chart area
// (not at the mouse), showing each item's key; the data form's copy menu opens below its title.
TEST_F(FormKeysTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheChartWithTheItemsKeys) {
  struct Seen {
    QPoint at;
    QStringList items;
  };
  const auto menuOf = [&](QtForm& form, const Press& p) {
    Seen seen;
    // Looks for the menu until it is open, reads it and closes it (the menu's exec() waits).
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) {
        if (++tries > 200) poll.stop();
        return;
      }
      poll.stop();
      seen.at = menu->pos();
      for (const QAction* a : menu->actions())
        seen.items << a->text() + "\t" + a->shortcut().toString();
      menu->close();
    });
    poll.start(5);
    form.activateWindow();  // again: a closed menu leaves no window active off screen
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    QCursor::setPos(form.mapToGlobal(QPoint(600, 20)));  // the mouse elsewhere
    QWidget* box = form.control(forms::box::kBirthYear);
    if (!box) box = form.control(forms::data::row(0).name);
    box->setFocus();
    QTest::keyClick(box, p.key, p.modifiers);
    return seen;
  };
  const QStringList mainItems{"コピー(&Y)\tCtrl+C",
                              "印刷(&P)...\tCtrl+P",
                              "画像として保存(&S)...\tCtrl+S",
                              "カレンダーに書き出す(&I)...\tCtrl+I",
                              "相性を見る(&A)...\tCtrl+M",
                              "日ごとの一覧(&L)...\tCtrl+L"};
  for (const Press& p : {Press{Qt::Key_F10, Qt::ShiftModifier}, Press{Qt::Key_Menu}}) {
    SCOPED_TRACE(keyText(p).toStdString());
    const Seen seen = menuOf(*main, p);
    EXPECT_EQ(seen.items, mainItems);
    EXPECT_EQ(seen.at, main->mapToGlobal(QPoint(0, 139)));
  }
  // X11 also sends the focused control a menu event of the menu key, at the mouse: an edit box
  // opens no menu of its own for it, and for a right click still does.
  QWidget* box = main->control(forms::box::kName);
  for (auto reason : {QContextMenuEvent::Keyboard, QContextMenuEvent::Mouse}) {
    QContextMenuEvent e(reason, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &e);
    QMenu* own = box->findChild<QMenu*>();
    EXPECT_EQ(own != nullptr, reason == QContextMenuEvent::Mouse);
    delete own;
  }

  QtForm& data = open(forms::birthdayForm());
  const Seen seen = menuOf(data, {Qt::Key_F10, Qt::ShiftModifier});
  EXPECT_EQ(seen.items, QStringList{"コピー(&Y)\tCtrl+C"});
  EXPECT_EQ(seen.at, data.mapToGlobal(QPoint(8, 32)));
  EXPECT_FALSE(runtime.hasEvent());
}

// Every key a form takes, from its key table, its buttons, its copy item and its menu items.
std::vector<Press> keysOf(const FormLayout& layout) {
  std::vector<Press> keys;
  const auto add = [&](const Key& k) {
    const QKeyCombination c = keySequence(k)[0];
    keys.push_back({c.key(), c.keyboardModifiers()});
  };
  add(layout.copyItem.key);
  for (const KeyBinding& b : layout.keys) add(b.key);
  for (const MenuItem& item : layout.surfaceMenu)
    if (item.key.code != 0) add(item.key);
  for (const ControlLayout& c : layout.controls)
    if (c.key != ButtonKey::None)
      keys.push_back({c.key == ButtonKey::PageUp ? Qt::Key_PageUp : Qt::Key_PageDown});
  return keys;
}

// No key of a form is taken twice, none is a key the forms used before (Tab, Return, Space) or
// one the input method takes whenever it is on (its switches, the conversion keys F6 to F10), and
// no edit box of the form has a use for any of them: each reaches the form's shortcut, not the box.
TEST_F(FormKeysTest, NoKeyCollidesWithAnotherOrWithWhatTheBoxesAndTheInputMethodUse) {
  const Press taken[] = {
      {Qt::Key_Tab},
      {Qt::Key_Backtab, Qt::ShiftModifier},
      {Qt::Key_Return},
      {Qt::Key_Enter, Qt::KeypadModifier},
      {Qt::Key_Space},
      {Qt::Key_Space, Qt::ShiftModifier},
      {Qt::Key_Space, Qt::ControlModifier},
      {Qt::Key_Zenkaku_Hankaku},
      {Qt::Key_Henkan},
      {Qt::Key_Muhenkan},
      {Qt::Key_Hiragana_Katakana},
      {Qt::Key_Eisu_toggle},
      {Qt::Key_Kanji},
      {Qt::Key_QuoteLeft, Qt::AltModifier},  // Alt+` switches Mozc on and off
      {Qt::Key_F6},
      {Qt::Key_F7},
      {Qt::Key_F8},
      {Qt::Key_F9},
      {Qt::Key_F10},
  };
  QtForm& data = open(forms::birthdayForm());
  for (auto [form, layout] :
       {std::pair{main, &forms::mainForm()}, {&data, &forms::birthdayForm()}}) {
    const std::vector<Press> keys = keysOf(*layout);
    for (size_t i = 0; i < keys.size(); ++i) {
      const QString name = keyText(keys[i]);
      SCOPED_TRACE((QString::fromUtf8(layout->name.data()) + " " + name).toStdString());
      for (size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(name, keyText(keys[j]));
      for (const Press& t : taken) EXPECT_NE(name, keyText(t));
      // As Qt asks the focused widget before it runs a shortcut.
      for (const ControlLayout& c : layout->controls) {
        if (c.kind != ControlKind::Edit) continue;
        QKeyEvent ask(QEvent::ShortcutOverride, keys[i].key, keys[i].modifiers);
        ask.ignore();
        QApplication::sendEvent(form->control(c.name), &ask);
        if (keys[i].key == Qt::Key_C && keys[i].modifiers == Qt::ControlModifier) continue;
        EXPECT_FALSE(ask.isAccepted()) << c.name;
      }
    }
  }
}

QString fileText(const char* path) {
  QFile f(QString(TAVIMO_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
  return QString::fromUtf8(f.readAll());
}

// Every key of both forms is named on the help's page of the buttons and in tavimo(1), each
// under the name its own readers know.
TEST_F(FormKeysTest, EveryKeyIsInTheHelpAndTheManualPage) {
  const QString help = fileText("help/pages/buttons.htm");
  const QString man = fileText("packaging/man/tavimo.1");
  // The names that differ from Qt's, whole.
  const auto named = [](const QString& key, std::initializer_list<std::pair<QString, QString>> as) {
    for (const auto& [qt, doc] : as)
      if (key == qt) return doc;
    return key;
  };
  for (const FormLayout* layout : {&forms::mainForm(), &forms::birthdayForm()}) {
    for (const Press& p : keysOf(*layout)) {
      const QString key = keyText(p);
      SCOPED_TRACE(key.toStdString());
      const QString inHelp = named(key, {{"PgUp", "PageUp"},
                                         {"PgDown", "PageDown"},
                                         {"Up", "↑"},
                                         {"Down", "↓"},
                                         {"Menu", "アプリケーションキー"}});
      EXPECT_TRUE(help.contains("<td>" + inHelp + "</td>") ||
                  help.contains("<td>" + inHelp + "・") || help.contains("・" + inHelp + "</td>") ||
                  help.contains("・" + inHelp + "・"))
          << inHelp.toStdString();
      const QString inMan = named(key, {{"PgUp", "PageUp"}, {"PgDown", "PageDown"}});
      EXPECT_TRUE(man.contains(".B " + inMan + "\n") || man.contains(".B " + inMan + "\\f") ||
                  man.contains("\\fB" + inMan + "\n") || man.contains("\\fB" + inMan + "\\f"))
          << inMan.toStdString();
    }
  }
}

// The help's name of a key as Qt names it ("PageUp" for "PgUp"), and back.
const std::pair<QString, QString> kHelpKeyNames[] = {
    {"PgUp", "PageUp"}, {"PgDown", "PageDown"},          {"Up", "↑"}, {"Down", "↓"}, {"Left", "←"},
    {"Right", "→"},     {"Menu", "アプリケーションキー"}};
QString helpKeyName(QString key) {
  for (const auto& [qt, help] : kHelpKeyNames)
    key.replace(QRegularExpression("\\b" + qt + "$"), help);
  return key;
}
// A piece of a page as its reader sees it: no tags, the entities written out.
QString readerText(QString html) {
  html.remove(QRegularExpression("<[^>]*>"));
  return html.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}
// A caption as the pages write it: without its key's mark ("印刷(&P)..." is "印刷...").
QString captionWords(std::string_view caption) {
  return QString::fromUtf8(caption.data(), qsizetype(caption.size()))
      .remove(QRegularExpression("\\(&.\\)"));
}

// The help's key tables read the other way round: every key a row of a window's table names is a
// key of that window (or Tab, Shift+Tab and Enter, which the form runtime keeps), and the row of a
// button's key names that button. A key the program no longer has, or one listed under another
// window or another button, fails.
TEST(HelpKeys, EveryKeyTheHelpListsIsOneOfItsWindowsKeys) {
  const QString page = fileText("help/pages/buttons.htm");
  const struct {
    const char* part;
    const FormLayout* layout;
  } tables[] = {{"keys", &forms::mainForm()}, {"datakeys", &forms::birthdayForm()}};
  for (const auto& [part, layout] : tables) {
    SCOPED_TRACE(part);
    // What each key of the window presses, in the words the page uses: its button's caption.
    std::map<QString, QString> words;
    for (const Press& p : keysOf(*layout)) words[helpKeyName(keyText(p))] = "";
    {
      const QKeyCombination c = keySequence(layout->copyItem.key)[0];
      words[helpKeyName(keyText({c.key(), c.keyboardModifiers()}))] =
          captionWords(layout->copyItem.caption);
    }
    const auto captionOf = [layout](std::string_view control) {
      for (const ControlLayout& c : layout->controls)
        if (c.name == control && c.kind == ControlKind::Button) return captionWords(c.caption);
      return QString();
    };
    for (const KeyBinding& b : layout->keys)
      if (b.action == KeyAction::Click) {
        const QKeyCombination c = keySequence(b.key)[0];
        words[helpKeyName(keyText({c.key(), c.keyboardModifiers()}))] = captionOf(b.control);
      }
    for (const MenuItem& item : layout->surfaceMenu)
      if (item.key.code != 0) {
        const QKeyCombination c = keySequence(item.key)[0];
        words[helpKeyName(keyText({c.key(), c.keyboardModifiers()}))] = captionWords(item.caption);
      }
    for (const ControlLayout& c : layout->controls)
      if (c.key != ButtonKey::None)
        words[c.key == ButtonKey::PageUp ? "PageUp" : "PageDown"] = captionWords(c.caption);
    for (const char* runtimeKey : {"Tab", "Shift+Tab", "Enter"}) words[runtimeKey] = "";

    const qsizetype from = page.indexOf(QString("id=\"%1\"").arg(part));
    ASSERT_GE(from, 0);
    const QString table = page.mid(from, page.indexOf("</table>", from) - from);
    int rows = 0;
    const QRegularExpression row("<tr><td>([^<]*)</td><td>(.*)</td></tr>");
    for (auto it = row.globalMatch(table); it.hasNext(); ++rows) {
      const QRegularExpressionMatch m = it.next();
      const QString does = readerText(m.captured(2));
      for (const QString& key : m.captured(1).split("・")) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(words.count(key)) << "a key the window does not have";
        EXPECT_TRUE(does.contains(words[key])) << does.toStdString();
      }
    }
    EXPECT_GE(rows, 7);
  }
}

// The day list's buttons with a key (their captions' "&P") and the help window's keys are named
// where the help tells of them.
TEST(HelpKeys, TheDayListsAndTheHelpWindowsKeysAreTheOnesTheHelpNames) {
  const QString chart = fileText("help/pages/chart.htm");
  const qsizetype from = chart.indexOf("id=\"daylist\"");
  ASSERT_GE(from, 0);
  const QString dayList = readerText(chart.mid(from, chart.indexOf("<h2", from) - from));
  const DayListLayout& list = forms::dayList();
  int keyed = 0;
  for (std::string_view caption :
       {list.printButton, list.saveButton, list.copyButton, list.closeButton}) {
    const QString text = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    const QRegularExpressionMatch mark = QRegularExpression("&(.)").match(text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(dayList.contains(captionWords(caption)));
    if (!mark.hasMatch()) continue;
    ++keyed;
    EXPECT_TRUE(dayList.contains(captionWords(caption) + "（Alt+" + mark.captured(1) + "）"));
  }
  EXPECT_EQ(keyed, 3);

  const QString buttons = fileText("help/pages/buttons.htm");
  const qsizetype at = buttons.indexOf("id=\"help\"");
  ASSERT_GE(at, 0);
  const QString helpRow = readerText(buttons.mid(at, buttons.indexOf("</tr>", at) - at));
  const HelpWindowLayout& window = forms::helpWindow();
  const QString back = helpKeyName(keySequence(window.backKey).toString());
  const QString forward = helpKeyName(keySequence(window.forwardKey).toString());
  EXPECT_TRUE(helpRow.contains(captionWords(window.backButton) + "・" +
                               captionWords(window.forwardButton) + "（" + back + "・" + forward +
                               "）"))
      << helpRow.toStdString();
  EXPECT_TRUE(helpRow.contains(keySequence(window.closeKey).toString() + " キーで閉じます"));
  EXPECT_TRUE(helpRow.contains(captionWords(window.contentsButton)));
}

// The keys leave the Tab order as the layouts have it, forward and back.
TEST_F(FormKeysTest, TabAndShiftTabKeepTheLayoutsOrder) {
  using namespace forms;
  std::vector<std::string_view> dataOrder;
  for (int r = 0; r < data::kRows; ++r)
    for (std::string_view box :
         {data::row(r).name, data::row(r).year, data::row(r).month, data::row(r).day})
      dataOrder.push_back(box);
  dataOrder.push_back(data::kSelectSaveButton);
  QtForm& dataForm = open(forms::birthdayForm());
  const std::pair<QtForm*, std::vector<std::string_view>> orders[] = {
      {main,
       {box::kBirthYear, box::kBirthMonth, box::kBirthDay, box::kDisplayYear, box::kDisplayMonth,
        main::kShowButton}},
      {&dataForm, dataOrder},
  };
  for (const auto& [form, order] : orders) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->control(order.front())->setFocus();
    for (size_t i = 1; i <= order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), form->control(order[i % order.size()]))
          << order[i % order.size()];
    }
    for (size_t i = order.size(); i-- > 0;) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(QApplication::focusWidget(), form->control(order[i])) << order[i];
    }
  }
}

}  // namespace
}  // namespace tavimo::platform::qt
