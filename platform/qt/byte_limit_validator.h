#pragma once
// The input limit of an edit box in code page 932 bytes. It limits typing only: a text the
// program set may be longer, and then the user can shorten or edit it but never make it longer.

#include <QValidator>

namespace tavimo::platform::qt {

class ByteLimitValidator : public QValidator {
 public:
  explicit ByteLimitValidator(QObject* parent) : QValidator(parent) {}

  void setLimit(int bytes) { limit_ = bytes; }
  // Typing may not add these characters; a text the program set may hold them.
  void setRefused(QString characters) { refused_ = std::move(characters); }
  int limit() const { return limit_; }
  // The program has set a text of this many bytes.
  void programSet(int bytes, const QString& text) {
    ceiling_ = bytes;
    allowedRefused_ = refusedCount(text);
  }
  // The user has changed the text: an over-long program text may only shrink from here on.
  void userEdited(int bytes, const QString& text) {
    ceiling_ = std::min(ceiling_, bytes);
    allowedRefused_ = std::min(allowedRefused_, refusedCount(text));
  }

  State validate(QString& input, int& pos) const override;

 private:
  int refusedCount(const QString& text) const;

  int limit_ = 32767;
  int ceiling_ = 0;
  QString refused_;
  int allowedRefused_ = 0;
};

}  // namespace tavimo::platform::qt
