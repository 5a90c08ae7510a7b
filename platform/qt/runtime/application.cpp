#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <exception>

#include "platform/errors.h"
#include "platform/posix/runtime_folder.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/display_guard.h"
#include "platform/qt/runtime/host_system.h"
#include "platform/qt/runtime/icon.h"
#include "platform/qt/runtime/qt_runtime.h"

namespace tavimo::platform {

namespace {

// The application object, made where a missing display gets a plain message, not an abort.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv) {
  const qt::DisplayGuard guard;
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

int runApplication(int argc, char** argv, const ProgramBody& body) {
  const std::unique_ptr<QApplication> app = startToolkit(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Before any window: the name gives the X11 window class and the desktop file name the Wayland
  // app id, both matching the desktop entry tavimo.desktop, so that the dock pairs window and icon.
  QCoreApplication::setApplicationName(QStringLiteral("tavimo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tavimo"));
  // The program speaks Japanese whatever the locale, and so do Qt's own texts in it: the standard
  // buttons and dialogs (qtbase_ja.qm, Debian package qt6-translations-l10n).
  QTranslator qtTexts;
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (qtTexts.load(QStringLiteral("qtbase_ja"), translations))
    QCoreApplication::installTranslator(&qtTexts);
  else
    std::fprintf(stderr, "tavimo: qtbase_ja.qm not found in %s, Qt's own texts stay English\n",
                 qPrintable(translations));
  QApplication::setWindowIcon(qt::programIcon());
  qt::installFontSubstitutions();

  qt::QtFormRuntime runtime;
  qt::HostSystem system;
  try {
    body(runtime, system);
  } catch (const ProgramEnded& end) {
    return static_cast<int>(end.ending);
  } catch (const std::exception& e) {
    // Only what happens before the error stop is in place reaches here.
    std::fprintf(stderr, "tavimo: %s\n", e.what());
    return 1;
  }
  return 0;
}

int runHeadless(int argc, char** argv, const ToolBody& body) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A tool runs from scripts and builds, often without a session's runtime folder; Qt would warn
  // on standard error and fall back to a shared one in /tmp. It outlives the application.
  const PrivateRuntimeFolder runtimeFolder;
  QApplication app(argc, argv);
  qt::installFontSubstitutions();
  qt::QtFormRuntime runtime;
  return body(runtime);
}

std::unique_ptr<System> hostSystem() {
  return std::make_unique<qt::HostSystem>();
}

}  // namespace tavimo::platform
