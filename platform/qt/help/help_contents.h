#pragma once
// The help's contents: the topics of its contents file (tavimo.hhc, the one the help compiler
// reads), in their order and nesting, each with the page (and part) it leads to.

#include <QString>
#include <vector>

namespace tavimo::platform::qt {

struct HelpTopic {
  QString name;  // as the list shows it
  QString page;  // relative to the contents file: "chart.htm#days"; empty for a heading only
  std::vector<HelpTopic> topics;
};

// Reads a contents file's text (a sitemap of nested <ul> lists of <object type="text/sitemap">
// with the params Name and Local). What it does not understand is passed over; a text without
// topics gives none.
std::vector<HelpTopic> readHelpContents(const QString& text);

}  // namespace tavimo::platform::qt
