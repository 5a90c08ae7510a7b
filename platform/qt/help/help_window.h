#pragma once
// The program's own help window: the shipped help pages (UTF-8 HTML) in a text browser, beside
// the contents of the pages' folder (its .hhc file, where there is one) as a list of topics, with
// buttons to the first page (whose table lists every page), back and forward. Links between the
// pages are followed; a link out of the pages (http:, mailto:) opens nothing, so no browser is
// needed. Its title, its buttons' words and its keys (close, back, forward) are its layout's.

#include <QUrl>
#include <QWidget>

#include "platform/layout.h"

class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace tavimo::platform::qt {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(const QString& firstPage, const HelpWindowLayout& helpLayout);

  // Back to the first page, with a fresh history: the window opened anew.
  void restart();
  // Follows a link as a click on it does: a page of the help's folder (or a part of one) is
  // shown, anything else is left alone.
  void follow(const QUrl& link);

  QTextBrowser& browser() { return *browser_; }
  QToolButton& contentsButton() { return *contents_; }
  QToolButton& backButton() { return *back_; }
  QToolButton& forwardButton() { return *forward_; }
  // Empty when the folder has no contents file.
  QTreeWidget& contents() { return *contentsList_; }

 private:
  void setUpBrowser(const QFont& font);   // in the pages' face, following links itself
  void layOut();                          // the buttons above, the topics beside the page
  void setUpContents(const QFont& font);  // the topics, each leading to its page
  void connectButtons();
  void addKeys(const HelpWindowLayout& helpLayout);
  void fillContents();
  void markTopicOf(const QUrl& page);  // the topic of the page shown, chosen in the list

  QUrl first_;
  QTreeWidget* contentsList_;
  QTextBrowser* browser_;
  QToolButton* contents_;
  QToolButton* back_;
  QToolButton* forward_;
};

}  // namespace tavimo::platform::qt
