// The help's contents file read into topics: order, nesting, pages and parts, and what is passed
// over; the shipped contents lead to the shipped pages.

#include "platform/qt/help/help_contents.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace tavimo::platform::qt {
namespace {

// "name=page" for every topic, nested ones indented by two spaces a level.
void flatten(const std::vector<HelpTopic>& topics, int depth, std::vector<std::string>& out) {
  // Each topic is written before its children, so the flat list keeps the order of the file and
  // the indent alone shows the nesting. A topic two levels down starts with four spaces, and one
  // without a page ends in "=".
  for (const HelpTopic& t : topics) {
    out.push_back(std::string(2 * depth, ' ') + t.name.toStdString() + "=" + t.page.toStdString());
    flatten(t.topics, depth + 1, out);
  }
}
std::vector<std::string> read(const char* text) {
  std::vector<std::string> out;
  flatten(readHelpContents(QString::fromUtf8(text)), 0, out);
  return out;
}

// The <li> is left open, so a list put after it belongs to this topic. Both texts go through one
// arg() call, so a "%2" within a name would not be replaced.
QString topic(const char* name, const char* local) {
  return QStringLiteral(
             "<li><OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"%1\">\n"
             "<param name=\"Local\" value=\"%2\">\n</OBJECT>\n")
      .arg(QString::fromUtf8(name), QString::fromUtf8(local));
}

TEST(HelpContents, TopicsComeInTheirOrderAndNesting) {
  // The properties object at the top also has a parameter but is no topic, so it must give no
  // entry. The lists are opened in both <ul> and <UL> to show that case does not matter.
  const QString text =
      QStringLiteral(
          "<html><body><object type=\"text/site properties\">"
          "<param name=\"Window Styles\" value=\"0x800025\"></object><ul>") +
      topic("はじめに", "index.htm") + QStringLiteral("<UL>") +
      topic("あらまし", "index.htm#quick") + QStringLiteral("<ul>") + topic("深い", "deep.htm") +
      QStringLiteral("</ul>") + topic("次", "next.htm") + QStringLiteral("</UL>") +
      topic("A &amp; B", "ab.htm") +
      QStringLiteral(
          "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"見出し\">"
          "</object><ul>") +
      topic("下", "under.htm") + QStringLiteral("</ul></ul></body></html>");
  const std::string utf8 = text.toStdString();
  // "次" comes after the deepest list has closed and is back at one level. "見出し" has no page but is
  // kept, since "下" hangs under it.
  EXPECT_EQ(read(utf8.c_str()),
            (std::vector<std::string>{"はじめに=index.htm", "  あらまし=index.htm#quick",
                                      "    深い=deep.htm", "  次=next.htm", "A & B=ab.htm",
                                      "見出し=", "  下=under.htm"}));
}

TEST(HelpContents, ATextWithoutTopicsGivesNone) {
  // Covers an object without a name and closing tags that were never opened.
  for (const char* text : {"", "<html><body><p>no list</p></body></html>", "<ul></ul>",
                           "<ul><li><object type=\"text/sitemap\"></object></ul>", "</ul></ul>"}) {
    EXPECT_TRUE(read(text).empty()) << text;
  }
}

TEST(HelpContents, TheShippedContentsLeadToTheShippedPages) {
  QFile file(QStringLiteral(TAVIMO_BIN_DIR "/tavimo-help/tavimo.hhc"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<std::string> all;
  flatten(readHelpContents(QString::fromUtf8(file.readAll())), 0, all);
  // The entries 0 to 2 are read by index next, so a short list has to stop the test here.
  ASSERT_GE(all.size(), 7u);
  EXPECT_EQ(all.front(), "Tavimo ヘルプ=index.htm");
  EXPECT_EQ(all[1], "グラフの見かた=chart.htm");
  EXPECT_EQ(all[2], "  3つのリズム=chart.htm#rhythms");
  for (const std::string& entry : all) {
    // Takes the page after the "=" and then drops the part: "chart.htm#rhythms" is looked up as
    // "chart.htm". Without a "#", find() gives npos and the whole page name is kept.
    const std::string page = entry.substr(entry.find('=') + 1);
    const std::string pageFile = page.substr(0, page.find('#'));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(TAVIMO_BIN_DIR "/tavimo-help/") +
                                  QString::fromStdString(pageFile)))
        << entry;
  }
}

}  // namespace
}  // namespace tavimo::platform::qt
