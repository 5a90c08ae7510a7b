#include "platform/qt/runtime/host_system.h"

#include <QCoreApplication>
#include <QDate>

#include "platform/qt/help/viewer.h"

namespace tavimo::platform::qt {

std::string HostSystem::localDateText() {
  return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
}

std::string HostSystem::executablePath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

bool HostSystem::openDocument(const std::string& path, const std::string& type) {
  return openInViewer(path, type);
}

}  // namespace tavimo::platform::qt
