#pragma once
// The single-line edit box of the forms. Whatever way text comes in (typing, Ctrl+V, Shift+Insert,
// the context menu, a middle click, a drop, an input-method commit) the box takes what its
// ByteLimitValidator keeps of it, and a LeftOutNote names the characters left out. The common ways
// hand the box the mended text before QLineEdit sees it, because QLineEdit drops its undo history
// when a validator changes a text; the validator stays the rule for every way.
//
// A box with the input method off tells the input method so (it then composes nothing) and takes
// no input-method text. A composition still in progress when the focus moves on is committed to
// its own box. ibus then commits it once more (Mozc asks it to commit the composition when the
// input context loses the focus or is reset), late, to the box that has the focus by then: the
// box that receives that same text before anything else drops it. The selection stays, drawn in the
// inactive highlight, when the box loses the focus.

#include <QClipboard>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

#include "platform/qt/edit/byte_limit_validator.h"
#include "platform/qt/edit/left_out_note.h"

namespace tavimo::platform::qt {

class EditBox : public QLineEdit {
 public:
  explicit EditBox(QWidget* parent);

  ByteLimitValidator& limits() { return *validator_; }
  const ByteLimitValidator& limits() const { return *validator_; }

  // A text the program sets: never cut, whatever the limit.
  void setProgramText(const QString& text);

  void setInputMethodOn(bool on);
  bool inputMethodOn() const { return inputMethodOn_; }
  void setKeepsSelection(bool keeps) { keepsSelection_ = keeps; }
  // The words of the note that names what an insertion left out.
  void setLeftOutWords(LeftOutWords words) { leftOutWords_ = std::move(words); }
  // Where in its window the note goes; an empty rectangle: just under the box.
  void setNotePlace(QRect place) { notePlace_ = place; }

  // Inserts what the box keeps of the clipboard's text, as one undo step.
  void pasteFrom(QClipboard::Mode mode);

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void undoOrRedo(bool undo);
  void commitComposition();
  void endUndoStep();
  void showSelectionAsInactive(bool inactive);
  // Names the characters that an insertion left out because code page 932 cannot store them.
  void tellLeftOut(const QStringList& leftOut);
  void hideNote();

  ByteLimitValidator* validator_;
  LeftOutWords leftOutWords_;
  QRect notePlace_;
  QPointer<LeftOutNote> note_;  // made at the first insertion that leaves characters out
  bool inputMethodOn_ = false;
  bool keepsSelection_ = true;
  QString preedit_;          // the composition in progress
  QString lastComposition_;  // what the last input-method event committed of a composition
  // The active group's selection colours while the box shows the inactive ones.
  bool inactiveSelection_ = false;
  QBrush activeHighlight_, activeHighlightedText_;
};

}  // namespace tavimo::platform::qt
