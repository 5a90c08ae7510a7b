#include "platform/qt/base/accessible_parts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace tavimo::platform::qt {

namespace {

constexpr char kRoleProperty[] = "tavimoAccessibleRole";

QAccessible::Role qtRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Window:
      return QAccessible::Window;
    case AccessibleRole::Group:
      return QAccessible::Grouping;
    case AccessibleRole::Chart:
      return QAccessible::Chart;
    case AccessibleRole::Line:
      return QAccessible::StaticText;
    case AccessibleRole::Notice:
      return QAccessible::Notification;
  }
  return QAccessible::Client;
}

// Asked before Qt's own factory for every object a screen reader reaches; null leaves it to Qt.
QAccessibleInterface* accessibleWithRole(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  // An empty name here lets the widget's accessible name (or a window's title) speak.
  return new QAccessibleWidget(static_cast<QWidget*>(object),
                               qtRole(static_cast<AccessibleRole>(role.toInt())));
}

}  // namespace

void setAccessibleRole(QWidget* widget, AccessibleRole role) {
  static const bool installed = [] {
    QAccessible::installFactory(&accessibleWithRole);
    return true;
  }();
  (void)installed;
  widget->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace tavimo::platform::qt
