#include "platform/qt/base/announcer.h"

#include <QWidget>

#include "platform/qt/base/accessible_parts.h"

namespace tavimo::platform::qt {

Announcer::Announcer(QWidget& window) : notice_(new QWidget(&window)) {
  setAccessibleRole(notice_, AccessibleRole::Notice);
  notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_->setFocusPolicy(Qt::NoFocus);
  notice_->setGeometry(0, 0, 0, 0);
  notice_->hide();
}

void Announcer::announce(const QString& words) {
  // Orca speaks a notification when it starts showing: hidden first, so that the same words twice
  // (the same month drawn again) are said twice.
  notice_->hide();
  notice_->setAccessibleName(words);
  notice_->show();
}

QString Announcer::lastWords() const {
  return notice_->accessibleName();
}

}  // namespace tavimo::platform::qt
