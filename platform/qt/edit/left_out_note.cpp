/*
 * Turns the characters left out of an insertion into a short message and shows it over the form
 * for a while. tell builds the text with message, sizes the label, fits it inside its window and
 * starts the timer that hides it.
 */
#include "platform/qt/edit/left_out_note.h"

#include <QList>
#include <QToolTip>
#include <algorithm>

namespace tavimo::platform::qt {

namespace {

constexpr int kShownMilliseconds = 8000;

// A left-out character as the message names it: itself when it shows, else its code (U+2028).
QString shown(const QString& character) {
  const QList<uint> codes = character.toUcs4();
  // The first code point decides for the whole string. Combining marks, controls and format
  // characters fall to the default and are named by code, such as U+200B.
  switch (QChar::category(codes.value(0))) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
      return character;
    default:
      break;
  }
  QStringList named;
  for (uint c : codes) named << QStringLiteral("U+%1").arg(c, 4, 16, QChar(u'0')).toUpper();
  return named.join(u'+');
}

}  // namespace

LeftOutNote::LeftOutNote(QWidget* window) : QLabel(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setFont(QToolTip::font());
  setPalette(QToolTip::palette());
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(2);
  hide();
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, &QWidget::hide);
}

void LeftOutNote::tell(QPoint at, const LeftOutWords& words, const QStringList& leftOut,
                       int width) {
  setText(message(words, leftOut));
  // An earlier call may have left wrapping on, and adjustSize must measure the one-line width
  // before it is compared with the limit.
  setWordWrap(false);
  adjustSize();
  if (width > 0 && this->width() > width) {
    setWordWrap(true);
    resize(width, heightForWidth(width));
  }
  const QWidget* window = parentWidget();
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. In
  // a window 300 wide, a note 120 wide asked for at x 250 lands at 180.
  at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - this->width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height())));
  move(at);
  raise();
  show();
  // Starting a running timer restarts it, so a new message gets its full time.
  expiry_.start(kShownMilliseconds);
}

QString LeftOutNote::message(const LeftOutWords& words, const QStringList& leftOut) {
  constexpr qsizetype kNamed = 8;
  QStringList named;
  for (const QString& c : leftOut)
    if (const QString s = shown(c); !named.contains(s)) named << s;
  // Must be taken before the cut: ten different names leave eight and set this.
  const bool more = named.size() > kNamed;
  named.resize(std::min(named.size(), kNamed));
  return words.lead + named.join(words.separator) + (more ? words.more : QString());
}

}  // namespace tavimo::platform::qt
