/*
 * Shows local help pages in a browser beside a tree of their topics. Link clicks and topic choices
 * both go through follow, which decides whether a target may be shown; home, back and forward act
 * on the browser directly, since its history holds only pages set by restart or follow. Each
 * change of page, whatever caused it, comes back through sourceChanged to mark the matching topic.
 * The constructor sets up all these connections before restart loads the first page.
 */
#include "platform/qt/help/help_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "platform/qt/base/accessible_parts.h"
#include "platform/qt/base/form_keys.h"
#include "platform/qt/base/utf8_text.h"
#include "platform/qt/help/help_contents.h"

namespace tavimo::platform::qt {

namespace {
QToolButton* navigationButton(std::string_view text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(qs(text));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Tab reaches it; a click leaves the keys with the page.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

// The role in column 0 under which an item keeps its page as a full URL; a heading has no such
// data.
constexpr int kPageRole = Qt::UserRole;

// The pages name their faces (IPAPGothic among them); a page without one reads in a Japanese
// gothic too, not in the toolkit's Latin default.
QFont pagesFont(QFont font) {
  // Replaces the whole family list and keeps the size and style of the font passed in.
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  return font;
}

// Adds topics depth first. newItem makes an item under the right parent, so the same code serves
// the tree's top level and, through the lambda below, the children of an item.
void addTopics(const std::vector<HelpTopic>& topics, const QDir& folder,
               const std::function<QTreeWidgetItem*()>& newItem) {
  for (const HelpTopic& topic : topics) {
    QTreeWidgetItem* item = newItem();
    item->setText(0, topic.name);
    // The slash after the folder matters: without it, resolving would replace the folder's own
    // name. With it, chart.htm#days becomes the file's URL in that folder with its fragment kept.
    if (!topic.page.isEmpty())
      item->setData(
          0, kPageRole,
          QUrl::fromLocalFile(folder.absolutePath() + QLatin1Char('/')).resolved(QUrl(topic.page)));
    addTopics(topic.topics, folder, [item] { return new QTreeWidgetItem(item); });
  }
}
}  // namespace

HelpWindow::HelpWindow(const QString& firstPage, const HelpWindowLayout& helpLayout)
    : first_(QUrl::fromLocalFile(QFileInfo(firstPage).absoluteFilePath())),
      contentsList_(new QTreeWidget(this)),
      browser_(new QTextBrowser(this)),
      contents_(navigationButton(helpLayout.contentsButton, this)),
      back_(navigationButton(helpLayout.backButton, this)),
      forward_(navigationButton(helpLayout.forwardButton, this)) {
  setWindowTitle(qs(helpLayout.title));
  setAccessibleRole(this, AccessibleRole::Window);
  // An open help window does not keep the application running once its other windows are closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 600);

  const QFont font = pagesFont(browser_->font());
  setUpBrowser(font);
  layOut();
  // Comes after layOut, which puts the tree into the splitter, and before restart, so that
  // sourceChanged is already connected when the first page loads.
  setUpContents(font);
  browser_->setAccessibleName(qs(helpLayout.pageName));
  contentsList_->setAccessibleName(qs(helpLayout.topicsName));
  // Tab as the eye reads the window: the buttons above, then the topics, then the page.
  setTabOrder(contents_, back_);
  setTabOrder(back_, forward_);
  setTabOrder(forward_, contentsList_);
  setTabOrder(contentsList_, browser_);
  connectButtons();
  addKeys(helpLayout);

  restart();
}

void HelpWindow::setUpBrowser(const QFont& font) {
  browser_->setFont(font);
  // Links are followed here, so that one out of the pages goes nowhere.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
}

void HelpWindow::layOut() {
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 0);
  bar->addWidget(contents_);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addLayout(bar);
  auto* split = new QSplitter(this);
  split->addWidget(contentsList_);
  split->addWidget(browser_);
  // Extra width goes to the page, at index 1; the topics keep theirs when the window grows.
  split->setStretchFactor(1, 1);
  split->setSizes({220, 680});
  layout->addWidget(split);
}

void HelpWindow::setUpContents(const QFont& font) {
  contentsList_->setHeaderHidden(true);
  contentsList_->setFont(font);
  fillContents();
  // Without a contents file, or with one that gives no topics, the tree is hidden and the page has
  // the whole width.
  contentsList_->setVisible(contentsList_->topLevelItemCount() > 0);
  // A topic leads to its page when clicked and when chosen by the keyboard.
  const auto followTopic = [this](QTreeWidgetItem* item) {
    // A heading without a page yields an invalid URL, so choosing it changes nothing.
    if (const QUrl page = item->data(0, kPageRole).toUrl(); page.isValid()) follow(page);
  };
  connect(contentsList_, &QTreeWidget::itemClicked, this, followTopic);
  connect(contentsList_, &QTreeWidget::itemActivated, this, followTopic);
  // Covers links, topics, buttons and shortcuts alike, because they all end in a change of the
  // browser's source.
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::markTopicOf);
}

void HelpWindow::connectButtons() {
  connect(contents_, &QToolButton::clicked, browser_, &QTextBrowser::home);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  // The browser reports when its history gains or loses a direction, and the buttons follow that
  // report.
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
}

// The shortcuts belong to the window, so they work whether the tree, the page or a button has the
// focus.
void HelpWindow::addKeys(const HelpWindowLayout& helpLayout) {
  auto* close = new QShortcut(keySequence(helpLayout.closeKey), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  auto* backward = new QShortcut(keySequence(helpLayout.backKey), this);
  connect(backward, &QShortcut::activated, browser_, &QTextBrowser::backward);
  auto* forward = new QShortcut(keySequence(helpLayout.forwardKey), this);
  connect(forward, &QShortcut::activated, browser_, &QTextBrowser::forward);
}

void HelpWindow::fillContents() {
  const QDir folder = QFileInfo(first_.toLocalFile()).absoluteDir();
  // The contents file is found by its suffix; if there are several, the first by name is used.
  const QStringList files = folder.entryList({QStringLiteral("*.hhc")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) return;
  QFile file(folder.filePath(files.front()));
  // A file that cannot be opened leaves the tree empty, which setUpContents then hides.
  if (!file.open(QIODevice::ReadOnly)) return;
  addTopics(readHelpContents(QString::fromUtf8(file.readAll())), folder,
            [this] { return new QTreeWidgetItem(contentsList_); });
  contentsList_->expandAll();
}

// Setting the current item emits neither itemClicked nor itemActivated, so marking a topic does
// not lead back into follow.
void HelpWindow::markTopicOf(const QUrl& page) {
  // The topic of the page and part shown; else the page's own topic; else none.
  const QUrl pageOnly = page.adjusted(QUrl::RemoveFragment);
  QTreeWidgetItem* ofPage = nullptr;
  for (QTreeWidgetItemIterator it(contentsList_); *it; ++it) {
    const QUrl topic = (*it)->data(0, kPageRole).toUrl();
    if (topic == page) {
      contentsList_->setCurrentItem(*it);
      return;
    }
    // Remembers the first topic for the whole page but keeps looking, since an exact match may
    // come later. For chart.htm#days, a topic with that fragment wins over one for chart.htm.
    if (!ofPage && topic == pageOnly) ofPage = *it;
  }
  if (ofPage)
    contentsList_->setCurrentItem(ofPage);
  else
    contentsList_->clearSelection();
}

void HelpWindow::restart() {
  browser_->setSource(first_);
  // Clearing comes after the page is set: it keeps the current page and forgets the ones before
  // it, so there is nothing to go back to.
  browser_->clearHistory();
  back_->setEnabled(false);
  forward_->setEnabled(false);
  browser_->setFocus();
}

void HelpWindow::follow(const QUrl& link) {
  // Resolving against the current page makes a bare #days lead to that part of the same page; a
  // full URL stays as it is.
  const QUrl target = browser_->source().resolved(link);
  // Web and mail links end here without any message.
  if (!target.isLocalFile()) return;
  // Only a page of the help's own folder: not the help file beside it, nor any other file.
  const QFileInfo file(target.toLocalFile());
  const QString suffix = file.suffix().toLower();
  // The folder must match exactly, so pages in subfolders are refused as well. The suffix was
  // lowered above, so INDEX.HTM is accepted.
  if (!file.isFile() || file.absolutePath() != QFileInfo(first_.toLocalFile()).absolutePath() ||
      (suffix != QStringLiteral("htm") && suffix != QStringLiteral("html")))
    return;
  browser_->setSource(target);
}

}  // namespace tavimo::platform::qt
