#include "platform/qt/base/announcer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/qt/base/accessible_parts.h"

namespace tavimo::platform::qt {

Announcer::Announcer(QWidget& window) : QObject(&window), notice_(new QWidget(&window)) {
  setAccessibleRole(notice_, AccessibleRole::Notice);
  notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_->setFocusPolicy(Qt::NoFocus);
  notice_->setGeometry(0, 0, 0, 0);
  notice_->hide();
  window.installEventFilter(this);
}

void Announcer::announce(const QString& words) {
  words_ = words;
  waiting_ = !notice_->window()->isActiveWindow();
  if (!waiting_) say();
}

void Announcer::say() {
  // Orca speaks a notification when it starts showing: hidden first, so that the same words twice
  // (the same month drawn again) are said twice.
  notice_->hide();
  notice_->setAccessibleName(words_);
  notice_->show();
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
  // A window shown again would show its notification again, and old words be said anew.
  if (event->type() == QEvent::Hide) notice_->hide();
  // After the window's activation and its focus have reached the screen reader.
  if (event->type() == QEvent::WindowActivate && waiting_) {
    waiting_ = false;
    QTimer::singleShot(0, this, [this] { say(); });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavimo::platform::qt
