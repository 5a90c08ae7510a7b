#include "platform/qt/help/viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include "platform/errors.h"
#include "platform/qt/help/desktop_entry.h"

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

// What this program's own run may have been given for its toolkit, which a viewer must not take:
// under QT_QPA_PLATFORM=wayland a Qt 5 viewer without that plugin aborts before any window.
bool ownPlatformVariable(const QString& name) {
  static const QStringList names{QStringLiteral("QT_QPA_PLATFORM"),
                                 QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"),
                                 QStringLiteral("QT_SCALE_FACTOR"),
                                 QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
                                 QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"),
                                 QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"),
                                 QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR")};
  return names.contains(name) || name.startsWith(QLatin1String("QT_WAYLAND_"));
}

QProcessEnvironment viewerEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys())
    if (ownPlatformVariable(name)) environment.remove(name);
  return environment;
}

// How long a viewer has to fail before the program takes it as started: one that cannot open a
// display or load its platform ends well within it.
constexpr int kViewerFailsWithinMs = 1000;

}  // namespace

bool openInViewer(const std::string& path, const std::string& type) {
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
  // Not waited for, but watched a moment: a viewer that ends at once with a failure opened
  // nothing, as when there is none. One that runs on is left running, also after the program
  // ends (the object is deleted only once the viewer has finished).
  auto* process = new QProcess;
  process->setProgram(command->front());
  process->setArguments(command->mid(1));
  process->setProcessEnvironment(viewerEnvironment());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());  // its output is not ours to show
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) process->deleteLater();
  });
  process->start();
  if (!process->waitForStarted()) return false;
  if (!process->waitForFinished(kViewerFailsWithinMs)) return true;  // running: it opened
  // A launcher that hands the file on to a running viewer ends at once too, but well.
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

}  // namespace tavimo::platform::qt
