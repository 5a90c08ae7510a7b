/*
 * Reads a help contents file into a tree of topics with one pass of a regular expression instead
 * of an HTML parser. Each match is a list tag, an object tag or a param; a stack of open lists
 * decides where a finished topic goes. Text between the matches is ignored.
 */
#include "platform/qt/help/help_contents.h"

#include <QRegularExpression>
#include <optional>

namespace tavimo::platform::qt {

namespace {
QString unescapeHtml(QString text) {
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  // The ampersand must come last: &amp;lt; then ends as &lt; and not as a bare less-than sign.
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text;
}
}  // namespace

std::vector<HelpTopic> readHelpContents(const QString& text) {
  // The tags that matter, in the order they come.
  static const QRegularExpression tag(
      QStringLiteral(
          R"re(<(/?)(ul|object)\b[^>]*>|<param\s+name="(Name|Local)"\s+value="([^"]*)")re"),
      QRegularExpression::CaseInsensitiveOption);
  std::vector<HelpTopic> roots;
  // The pointers stay valid because only the innermost list grows: a parent list gets no new topic
  // while a list inside its last topic is open.
  std::vector<std::vector<HelpTopic>*> levels;  // the list each open <ul> adds to
  std::optional<HelpTopic> topic;               // inside an <object>
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const bool closing = !m.captured(1).isEmpty();
    const QString element = m.captured(2).toLower();
    if (element == QStringLiteral("ul")) {
      if (closing) {
        // A surplus closing tag is ignored instead of popping an empty stack.
        if (!levels.empty()) levels.pop_back();
      } else if (levels.empty()) {
        levels.push_back(&roots);
      } else {
        // A nested list belongs to the topic before it.
        auto* level = levels.back();
        // With no topic before it, the nested list adds to the same level, so its pointer is on
        // the stack twice and each closing tag still pops one.
        levels.push_back(level->empty() ? level : &level->back().topics);
      }
    } else if (element == QStringLiteral("object")) {
      if (!closing) {
        topic = HelpTopic{};
      } else if (topic) {
        // A topic without a name is dropped; one outside any list becomes a root.
        if (!topic->name.isEmpty()) (levels.empty() ? roots : *levels.back()).push_back(*topic);
        topic.reset();
      }
    } else if (topic) {
      (m.captured(3).compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0 ? topic->name
                                                                               : topic->page) =
          unescapeHtml(m.captured(4));
    }
  }
  return roots;
}

}  // namespace tavimo::platform::qt
