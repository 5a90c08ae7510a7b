#include "platform/qt/edit/edit_box.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <limits>

namespace tavimo::platform::qt {

namespace {

// The composition a box committed as the focus left it, until another box has received what
// the input method sends next (the same text again, or something else).
QString& focusMoveCommit() {
  static QString text;
  return text;
}

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent), validator_(new ByteLimitValidator(this)) {
  // QLineEdit cuts texts at 32767 characters by default; the limit is the validator's.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(validator_);
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& t) { validator_->setText(t); });
  validator_->setOnLeftOut([this](const QStringList& leftOut) { tellLeftOut(leftOut); });
  setInputMethodOn(false);
}

void EditBox::setProgramText(const QString& text) {
  validator_->setText(text);  // first, so that the validator takes it as it is
  setText(text);
}

void EditBox::setInputMethodOn(bool on) {
  inputMethodOn_ = on;
  setAttribute(Qt::WA_InputMethodEnabled, on);
}

QVariant EditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  // The input method asks this before it composes: the attribute alone does not stop it.
  if (query == Qt::ImEnabled && !inputMethodOn_) return false;
  return QLineEdit::inputMethodQuery(query);
}

bool EditBox::event(QEvent* e) {
  // Copy with nothing selected is the form's: it copies the picture.
  if (e->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy) && !hasSelectedText()) {
    e->ignore();
    return false;
  }
  // Sent while this box still has the focus, before the focus moves on by Tab or a click, and
  // just after Qt has asked the input method to commit (which ibus does at once).
  if (e->type() == QEvent::FocusAboutToChange) {
    if (!preedit_.isEmpty()) {
      commitComposition();
      QGuiApplication::inputMethod()->reset();
    }
    focusMoveCommit() = lastComposition_;
  }
  return QLineEdit::event(e);
}

void EditBox::commitComposition() {
  QInputMethodEvent commit;
  commit.setCommitString(preedit_);
  inputMethodEvent(&commit);
}

void EditBox::keyPressEvent(QKeyEvent* e) {
  hideNote();
  focusMoveCommit().clear();
  lastComposition_.clear();
  if (e->matches(QKeySequence::Paste)) {
    pasteFrom(QClipboard::Clipboard);
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
    undoOrRedo(e->matches(QKeySequence::Undo));
    e->accept();
    return;
  }
  const auto [line, leftOut] = limits().oneLine(e->text());
  if (!leftOut.isEmpty()) tellLeftOut(leftOut);  // typed characters that cannot be stored
  if (!leftOut.isEmpty() && line.isEmpty()) {
    e->accept();
    return;
  }
  if (!line.isEmpty() && line != e->text()) {
    // A typed double quote or look-alike, already replaced.
    QKeyEvent typed(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                    e->nativeModifiers(), line, e->isAutoRepeat(),
                    static_cast<quint16>(e->count()));
    QLineEdit::keyPressEvent(&typed);
    e->setAccepted(typed.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void EditBox::pasteFrom(QClipboard::Mode mode) {
  hideNote();
  const QString clip = QGuiApplication::clipboard()->text(mode);
  if (clip.isEmpty() && !hasSelectedText()) return;
  QString rest = text();
  qsizetype at = cursorPosition();
  if (hasSelectedText()) {
    at = selectionStart();
    rest.remove(at, selectionLength());
  }
  const auto [kept, leftOut] = limits().fit(rest, at, clip);
  if (!leftOut.isEmpty()) tellLeftOut(leftOut);
  if (!kept) {
    emit inputRejected();  // the box keeps its text and its selection
    return;
  }
  endUndoStep();
  insert(*kept);
  endUndoStep();
}

// A note in the place its form gives it, where it covers no control (just under the box it would
// cover the next row's box); without one, just under the box, from its left edge.
void EditBox::tellLeftOut(const QStringList& leftOut) {
  if (!note_) note_ = new LeftOutNote(window());
  if (notePlace_.isEmpty())
    note_->tell(mapTo(window(), rect().bottomLeft()) + QPoint(0, 2), leftOutWords_, leftOut);
  else
    note_->tell(notePlace_.topLeft(), leftOutWords_, leftOut, notePlace_.width());
}

void EditBox::hideNote() {
  if (note_) note_->hide();
}

// QLineEdit starts a new undo step when the cursor moves (and when a selection is removed), so
// that a paste is a step of its own as with QLineEdit::paste().
void EditBox::endUndoStep() {
  if (hasSelectedText() || text().isEmpty()) return;
  const int at = cursorPosition();
  setCursorPosition(at > 0 ? at - 1 : at + 1);
  setCursorPosition(at);
}

void EditBox::undoOrRedo(bool undo) {
  validator_->setRestoring(true);
  undo ? QLineEdit::undo() : QLineEdit::redo();
  validator_->setRestoring(false);
}

void EditBox::inputMethodEvent(QInputMethodEvent* e) {
  if (!e->commitString().isEmpty()) hideNote();
  bool again = false;
  if (QString& moved = focusMoveCommit(); !moved.isEmpty()) {
    again = e->commitString() == moved && e->preeditString().isEmpty() && preedit_.isEmpty();
    if (again || !e->commitString().isEmpty() || !e->preeditString().isEmpty()) moved.clear();
  }
  if (again || !inputMethodOn_) {
    // Committed already, to the box the focus left; or a box without the input method.
    e->accept();
    return;
  }
  lastComposition_ =
      !preedit_.isEmpty() && e->preeditString().isEmpty() ? e->commitString() : QString();
  preedit_ = e->preeditString();
  if (e->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  // The text around the commit: the selection goes, then the replaced range beside the cursor.
  QString rest = text();
  qsizetype at = cursorPosition();
  if (hasSelectedText()) {
    at = selectionStart();
    rest.remove(at, selectionLength());
  }
  const qsizetype from = std::clamp<qsizetype>(at + e->replacementStart(), 0, rest.size());
  rest.remove(from, std::clamp<qsizetype>(e->replacementLength(), 0, rest.size() - from));
  const auto [kept, leftOut] = limits().fit(rest, from, e->commitString());
  if (!leftOut.isEmpty()) tellLeftOut(leftOut);
  if (kept && *kept == e->commitString()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent mended(e->preeditString(), e->attributes());
  if (kept) mended.setCommitString(*kept, e->replacementStart(), e->replacementLength());
  QLineEdit::inputMethodEvent(&mended);
  e->setAccepted(mended.isAccepted());
  if (!kept) emit inputRejected();
}

void EditBox::focusInEvent(QFocusEvent* e) {
  showSelectionAsInactive(false);
  QLineEdit::focusInEvent(e);
}

void EditBox::focusOutEvent(QFocusEvent* e) {
  if (e->reason() != Qt::PopupFocusReason) hideNote();  // the box's menu keeps it
  if (!preedit_.isEmpty()) commitComposition();         // a focus change without notice
  const int start = selectionStart(), length = selectionLength();
  const bool cursorAtStart = length > 0 && cursorPosition() == start;
  QLineEdit::focusOutEvent(e);  // drops the selection
  if (!keepsSelection_) return;
  if (length > 0 && !hasSelectedText())
    cursorAtStart ? setSelection(start + length, -length) : setSelection(start, length);
  showSelectionAsInactive(true);
}

void EditBox::showSelectionAsInactive(bool inactive) {
  if (inactive == inactiveSelection_) return;
  QPalette p = palette();
  if (inactive) {
    activeHighlight_ = p.brush(QPalette::Active, QPalette::Highlight);
    activeHighlightedText_ = p.brush(QPalette::Active, QPalette::HighlightedText);
    p.setBrush(QPalette::Active, QPalette::Highlight,
               p.brush(QPalette::Inactive, QPalette::Highlight));
    p.setBrush(QPalette::Active, QPalette::HighlightedText,
               p.brush(QPalette::Inactive, QPalette::HighlightedText));
  } else {
    p.setBrush(QPalette::Active, QPalette::Highlight, activeHighlight_);
    p.setBrush(QPalette::Active, QPalette::HighlightedText, activeHighlightedText_);
  }
  setPalette(p);
  inactiveSelection_ = inactive;
}

void EditBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    pasteFrom(QClipboard::Selection);
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

// The menu of a Japanese edit box. Its paste and undo are the box's own.
void EditBox::contextMenuEvent(QContextMenuEvent* e) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [&](const char* caption, bool enabled, auto action) {
    QAction* a = menu->addAction(QString::fromUtf8(caption), this, action);
    a->setEnabled(enabled);
  };
  const bool selected = hasSelectedText();
  add("元に戻す(&U)", isUndoAvailable(), [this] { undoOrRedo(true); });
  menu->addSeparator();
  add("切り取り(&T)", selected, [this] { cut(); });
  add("コピー(&C)", selected, [this] { copy(); });
  add("貼り付け(&P)", !QGuiApplication::clipboard()->text().isEmpty(),
      [this] { pasteFrom(QClipboard::Clipboard); });
  add("削除(&D)", selected, [this] { del(); });
  menu->addSeparator();
  add("すべて選択(&A)", !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
  menu->popup(e->globalPos());
  e->accept();
}

}  // namespace tavimo::platform::qt
