#pragma once
// What an edit box takes of a typed, pasted or composed text. The box holds one line: an inserted
// text keeps only what comes before its first line end. Of that it keeps what code page 932 can
// store (Cp932Storable: control characters never come in, look-alikes are written as code page 932
// has them, the rest of what it cannot store is left out and listed). Its input limit counts code
// page 932 bytes and limits only what is added: of an inserted text the box keeps the longest part
// that fits, cut between characters, and an edit that only removes text is always taken. A text
// the program set is never cut, so a box can hold more than its limit; then nothing more can be
// added until the text is short enough.

#include <QString>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <optional>

namespace tavimo::platform::qt {

class ByteLimitValidator : public QValidator {
 public:
  explicit ByteLimitValidator(QObject* parent) : QValidator(parent) {}

  void setLimit(int bytes) { limit_ = bytes; }
  int limit() const { return limit_; }
  // A typed or pasted double quote becomes this text (empty: it stays a double quote).
  void setQuoteStandIn(QString standIn) { quoteStandIn_ = std::move(standIn); }

  // The text the box holds now (a text the program set, or an edit that was taken): the next
  // edit is told from it.
  void setText(const QString& text) { text_ = text; }
  // While set, every edit is taken as it is (an undo or redo brings back a text the box held).
  void setRestoring(bool restoring) { restoring_ = restoring; }

  // Told of the characters an edit through validate() left out.
  void setOnLeftOut(std::function<void(const QStringList&)> told) { onLeftOut_ = std::move(told); }

  struct Kept {
    QString text;
    QStringList leftOut;  // characters code page 932 cannot store, left out
  };
  // An inserted text as the box would hold it, limit aside: what comes before its first line end,
  // as code page 932 can store it, double quotes replaced.
  Kept oneLine(const QString& inserted) const;

  struct Fit {
    std::optional<QString> kept;  // nothing: none of a non-empty insertion is taken
    QStringList leftOut;
  };
  // What the box keeps of `inserted` put into `rest` at `at`: its oneLine(), then the longest part
  // of that which fits the limit. Nothing kept when none of what is left of a non-empty insertion
  // fits, or nothing is left of it.
  Fit fit(const QString& rest, qsizetype at, const QString& inserted) const;

  // Mends `input` (and `pos`) to what the box takes of the edit from the last text, or refuses it.
  State validate(QString& input, int& pos) const override;

 private:
  int limit_ = 32767;
  QString quoteStandIn_;
  QString text_;
  bool restoring_ = false;
  std::function<void(const QStringList&)> onLeftOut_;
};

}  // namespace tavimo::platform::qt
