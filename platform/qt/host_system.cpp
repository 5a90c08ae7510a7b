#include "platform/qt/host_system.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/errors.h"
#include "platform/qt/desktop_entry.h"

namespace tavimo::platform::qt {

namespace {
// The desktop file id of the viewer set for a type ("kchmviewer.desktop"), or nothing when
// xdg-mime is missing, fails or knows none.
QString defaultViewer(const QString& type) {
  const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (mime.isEmpty()) return {};
  QProcess process;
  process.start(mime, {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!process.waitForFinished(5000) || process.exitCode() != 0) return {};
  // Some desktops answer a list; the first is the default.
  return QString::fromUtf8(process.readAllStandardOutput())
      .section(QLatin1Char(';'), 0, 0)
      .trimmed();
}
}  // namespace

std::string HostSystem::localDateText() {
  return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
}

std::string HostSystem::executablePath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

bool HostSystem::openDocument(const std::string& path, const std::string& type) {
  const QFileInfo info(QString::fromStdString(path));
  if (!info.isFile() || !info.isReadable()) throw RuntimeError("cannot open " + path);
  const QString id = defaultViewer(QString::fromStdString(type));
  if (id.isEmpty()) return false;
  const auto entry = findDesktopEntry(id);
  if (!entry) return false;
  QFile file(*entry);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const auto command =
      viewerCommand(QString::fromUtf8(file.readAll()), *entry, info.absoluteFilePath());
  if (!command) return false;
  // Detached, so the program does not wait for the viewer; its output is not ours to show.
  QProcess process;
  process.setProgram(command->front());
  process.setArguments(command->mid(1));
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

}  // namespace tavimo::platform::qt
