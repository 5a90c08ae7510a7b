#include "platform/qt/host_system.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/errors.h"

namespace tavimo::platform::qt {

namespace {
// One answer of xdg-mime, or nothing when it is missing or fails.
QString queryMime(const QStringList& args) {
  const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (mime.isEmpty()) return {};
  QProcess process;
  process.start(mime, QStringList{QStringLiteral("query")} + args);
  if (!process.waitForFinished(5000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Without a program set for HTML, xdg-open still opens a page in $BROWSER or in Debian's
// x-www-browser (the graphical browser the system chose); it tries more names, but these are the
// ones a Debian desktop has. It would also hand any other file to them: only HTML goes there.
bool hasBrowserFallback(const QString& type) {
  if (type != QStringLiteral("text/html")) return false;
  if (!qEnvironmentVariableIsEmpty("BROWSER")) return true;
  return !QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty();
}
}  // namespace

std::string HostSystem::localDateText() {
  return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
}

std::string HostSystem::executablePath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

void HostSystem::openDocument(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) throw RuntimeError("cannot open " + path);
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) throw RuntimeError("no viewer: xdg-open is missing");
  // xdg-open starts and reports nothing when no program is set for the file's type: ask first.
  const QString type = queryMime({QStringLiteral("filetype"), info.absoluteFilePath()});
  if (type.isEmpty() ||
      (queryMime({QStringLiteral("default"), type}).isEmpty() && !hasBrowserFallback(type)))
    throw RuntimeError("no viewer for " + path);
  // Detached, so the program does not wait for the viewer; its output is not ours to show.
  QProcess process;
  process.setProgram(opener);
  process.setArguments({info.absoluteFilePath()});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (!process.startDetached()) throw RuntimeError("cannot start " + opener.toStdString());
}

}  // namespace tavimo::platform::qt
