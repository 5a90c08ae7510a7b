// The program's own help window on the built help pages: the first page shown with its Japanese
// in a Japanese font, links followed by a click, the contents list, back and forward by button
// and key, links out of the pages going nowhere, Esc closing it.

#include "platform/qt/help/help_window.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include "forms/forms.h"

namespace tavimo::platform::qt {
namespace {

const QString kPages = QStringLiteral(TAVIMO_BIN_DIR "/tavimo-help");

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  std::string page() { return window.browser().source().fileName().toStdString(); }
  std::string title() { return window.browser().documentTitle().toStdString(); }

  // Clicks the first link whose text is `text`, where it is drawn on the screen.
  void clickLink(const QString& text) {
    QTextBrowser& b = window.browser();
    QTextCursor found = b.document()->find(text);
    while (!found.isNull() && !found.charFormat().isAnchor())
      found = b.document()->find(text, found);
    ASSERT_FALSE(found.isNull()) << "no link " << text.toStdString() << " on " << page();
    QTextCursor middle(b.document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    b.setTextCursor(middle);
    b.ensureCursorVisible();
    const QPoint at = b.cursorRect(middle).center();
    QTest::mouseClick(b.viewport(), Qt::LeftButton, {}, at);
  }

  HelpWindow window{kPages + QStringLiteral("/index.htm"), forms::helpWindow()};
};

TEST_F(HelpWindowTest, ShowsTheFirstPageInAJapaneseFont) {
  EXPECT_EQ(window.windowTitle().toStdString(), "Tavimo ヘルプ");
  EXPECT_EQ(page(), "index.htm");
  EXPECT_EQ(title(), "Tavimo ヘルプ");
  const QString text = window.browser().toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("使い方のあらまし"))) << "the page read as UTF-8";
  EXPECT_FALSE(text.contains(QStringLiteral("<h1>"))) << "the page rendered, not its source";
  EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));

  // The heading's and a paragraph's characters in a Japanese font that has every one of them.
  for (const QString& words :
       {QStringLiteral("使い方のあらまし"), QStringLiteral("生年月日から、その人の1か月分")}) {
    const QTextCursor found = window.browser().document()->find(words);
    ASSERT_FALSE(found.isNull()) << words.toStdString();
    const QFont font = found.charFormat().font();
    const QFontInfo info(font);
    EXPECT_TRUE(info.family().startsWith(QStringLiteral("IPA"))) << info.family().toStdString();
    const QFontMetrics metrics(font);
    for (const QChar c : words) EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
  }
}

TEST_F(HelpWindowTest, LinksLeadToTheirPagesAndBackAndForwardReturn) {
  EXPECT_FALSE(window.backButton().isEnabled());
  clickLink(QStringLiteral("グラフの見かた"));
  EXPECT_EQ(page(), "chart.htm");
  EXPECT_EQ(title(), "グラフの見かた");
  EXPECT_TRUE(window.backButton().isEnabled());

  clickLink(QStringLiteral("Tavimo ヘルプ"));  // the page's own way up
  EXPECT_EQ(page(), "index.htm");
  clickLink(QStringLiteral("誕生日データ"));
  EXPECT_EQ(page(), "birthday.htm");

  QTest::mouseClick(&window.backButton(), Qt::LeftButton);
  EXPECT_EQ(page(), "index.htm");
  EXPECT_TRUE(window.forwardButton().isEnabled());
  QTest::mouseClick(&window.forwardButton(), Qt::LeftButton);
  EXPECT_EQ(page(), "birthday.htm");

  // One step for each key, wherever the focus is in the window.
  QTest::keyClick(&window.browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(page(), "index.htm");
  QTest::keyClick(&window.browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(page(), "chart.htm");
  QTest::keyClick(&window.browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(page(), "index.htm");

  clickLink(QStringLiteral("判定欄の見かた"));
  EXPECT_EQ(page(), "rows.htm");
  QTest::mouseClick(&window.contentsButton(), Qt::LeftButton);
  EXPECT_EQ(page(), "index.htm") << "目次 goes to the first page";
}

TEST_F(HelpWindowTest, TheContentsListLeadsToItsTopicsAndFollowsThePageShown) {
  QTreeWidget& list = window.contents();
  ASSERT_TRUE(list.isVisible());
  ASSERT_GE(list.topLevelItemCount(), 7);
  EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), "Tavimo ヘルプ");
  QTreeWidgetItem* chart = list.topLevelItem(1);
  ASSERT_EQ(chart->text(0).toStdString(), "グラフの見かた");
  ASSERT_GE(chart->childCount(), 2);
  QTreeWidgetItem* days = chart->child(1);
  EXPECT_EQ(days->text(0).toStdString(), "日付と曜日の行");

  // A click on a topic shows its page at its part, and the topic is the one marked.
  const QRect at = list.visualItemRect(days);
  ASSERT_FALSE(at.isEmpty()) << "the topic is drawn in the list";
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_EQ(page(), "chart.htm");
  EXPECT_EQ(window.browser().source().fragment().toStdString(), "days");
  EXPECT_EQ(list.currentItem(), days);

  // Pages reached otherwise mark their own topic.
  clickLink(QStringLiteral("Tavimo ヘルプ"));
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
  clickLink(QStringLiteral("判定欄の見かた"));
  EXPECT_EQ(list.currentItem()->text(0).toStdString(), "判定欄の見かた");
  QTest::mouseClick(&window.backButton(), Qt::LeftButton);
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
}

TEST_F(HelpWindowTest, APartOfAPageIsFollowedALinkOutOfThePagesIsNot) {
  window.follow(QUrl(QStringLiteral("birthday.htm#file")));
  EXPECT_EQ(page(), "birthday.htm");
  EXPECT_EQ(window.browser().source().fragment().toStdString(), "file");
  for (const char* out : {"http://example.org/", "mailto:someone@example.org", "missing.htm",
                          "file:///etc/passwd", "../tavimo.chm"}) {
    window.follow(QUrl(QString::fromUtf8(out)));
    EXPECT_EQ(page(), "birthday.htm") << out;
  }
}

// A screen reader finds the page and the topics by name, and Tab reaches the three buttons above
// them, then the topics and the page; a click on a button leaves the focus with the page.
TEST_F(HelpWindowTest, PageAndTopicsAreNamedAndTabReachesTheButtons) {
  const auto name = [](QWidget& w) {
    return QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name).toStdString();
  };
  EXPECT_EQ(name(window.browser()), "ヘルプのページ");
  EXPECT_EQ(name(window.contents()), "ヘルプの目次");
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.browser().setSource(QUrl::fromLocalFile(kPages + QStringLiteral("/chart.htm")));
  window.browser().backward();  // 進む is enabled, and 戻る stays so after one more page
  window.browser().setSource(QUrl::fromLocalFile(kPages + QStringLiteral("/dates.htm")));
  window.browser().setSource(QUrl::fromLocalFile(kPages + QStringLiteral("/rows.htm")));
  window.browser().backward();
  ASSERT_TRUE(window.backButton().isEnabled() && window.forwardButton().isEnabled());
  window.contentsButton().setFocus(Qt::TabFocusReason);
  QWidget* order[] = {&window.contentsButton(), &window.backButton(), &window.forwardButton(),
                      &window.contents()};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
  }
  window.browser().setFocus();
  QTest::mouseClick(&window.backButton(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), &window.browser());
}

TEST_F(HelpWindowTest, EscClosesTheWindow) {
  QTest::keyClick(&window.browser(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tavimo::platform::qt
