#include "platform/qt/byte_limit_validator.h"

#include "platform/cp932.h"

namespace tavimo::platform::qt {

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
  const auto bytes = cp932::byteLength(input.toStdString());
  if (!bytes) return Invalid;  // a character code page 932 cannot hold
  if (refusedCount(input) > allowedRefused_) return Invalid;
  if (*bytes <= limit_) return Acceptable;
  // Over the limit: allowed only within the length of a text the program set. Intermediate
  // (not Invalid) keeps QLineEdit reverting any edit that would grow it further.
  return *bytes <= ceiling_ ? Intermediate : Invalid;
}

int ByteLimitValidator::refusedCount(const QString& text) const {
  int n = 0;
  for (QChar c : text) n += refused_.contains(c);
  return n;
}

}  // namespace tavimo::platform::qt
