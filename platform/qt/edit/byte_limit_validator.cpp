#include "platform/qt/edit/byte_limit_validator.h"

#include <algorithm>
#include <vector>

#include "platform/qt/edit/cp932_storable.h"
#include "platform/text/cp932.h"

namespace tavimo::platform::qt {

namespace {

std::optional<int> bytesOf(const QString& text) {
  return cp932::byteLength(text.toStdString());
}

// The length of the character that starts at i (two for a surrogate pair).
qsizetype characterAt(const QString& s, qsizetype i) {
  return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

ByteLimitValidator::Kept ByteLimitValidator::oneLine(const QString& inserted) const {
  qsizetype lineEnd = inserted.size();
  for (qsizetype i = 0; i < inserted.size(); ++i)
    if (inserted[i] == u'\r' || inserted[i] == u'\n') {
      lineEnd = i;
      break;
    }
  Cp932Storable line = keepCp932Storable(inserted.left(lineEnd));
  if (!quoteStandIn_.isEmpty()) line.text.replace(u'"', quoteStandIn_);
  return {line.text, line.leftOut};
}

ByteLimitValidator::Fit ByteLimitValidator::fit(const QString& rest, qsizetype at,
                                                const QString& inserted) const {
  if (inserted.isEmpty()) return {QString(), {}};
  const auto [kept, leftOut] = oneLine(inserted);
  const Fit none{std::nullopt, leftOut};

  // The end of each character and the bytes up to it.
  std::vector<qsizetype> ends;
  std::vector<int> bytes;
  for (qsizetype i = 0; i < kept.size();) {
    const qsizetype n = characterAt(kept, i);
    const auto b = bytesOf(kept.mid(i, n));
    if (!b) return none;  // never: oneLine() keeps only characters that encode alone
    i += n;
    ends.push_back(i);
    bytes.push_back((bytes.empty() ? 0 : bytes.back()) + *b);
  }
  const auto restBytes = bytesOf(rest);
  if (!restBytes) return none;
  const int room = limit_ - *restBytes;
  auto count = std::upper_bound(bytes.begin(), bytes.end(), room) - bytes.begin();
  // The whole text decides: characters side by side can take other bytes than apart.
  for (; count > 0; --count) {
    QString part = kept.left(ends[static_cast<size_t>(count - 1)]);
    const auto whole = bytesOf(rest.left(at) + part + rest.mid(at));
    if (whole && *whole <= limit_) return {part, leftOut};
  }
  return none;
}

QValidator::State ByteLimitValidator::validate(QString& input, int& pos) const {
  if (restoring_ || input == text_) return Acceptable;

  // The edit replaced text_[head, text_.size() - tail) with input[head, input.size() - tail).
  // The unchanged tail is what follows the cursor when the last text ends with it, otherwise
  // the longest common ending.
  qsizetype tail = input.size() - pos;
  if (pos < 0 || tail < 0 || !text_.endsWith(QStringView(input).right(tail))) {
    tail = 0;
    while (tail < input.size() && tail < text_.size() &&
           input[input.size() - 1 - tail] == text_[text_.size() - 1 - tail])
      ++tail;
  }
  const qsizetype headLimit = std::min(input.size(), text_.size()) - tail;
  qsizetype head = 0;
  while (head < headLimit && input[head] == text_[head]) ++head;
  // Never half a surrogate pair on either side.
  if (head > 0 && input[head - 1].isHighSurrogate()) --head;
  if (tail > 0 && input[input.size() - tail].isLowSurrogate()) --tail;

  const QString inserted = input.mid(head, input.size() - tail - head);
  if (inserted.isEmpty()) return Acceptable;  // only removed text
  const QString rest = input.left(head) + input.right(tail);
  const auto [kept, leftOut] = fit(rest, head, inserted);
  if (!leftOut.isEmpty() && onLeftOut_) onLeftOut_(leftOut);
  if (!kept) return Invalid;
  if (*kept != inserted) {
    input = rest.left(head) + *kept + rest.mid(head);
    pos = static_cast<int>(head + kept->size());
  }
  return Acceptable;
}

}  // namespace tavimo::platform::qt
