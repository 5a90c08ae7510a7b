// One QApplication for the whole test process, headless unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>

int main(int argc, char** argv) {
  // Must precede QApplication, whose constructor picks the platform plugin; a value already set
  // wins.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const QString dir = QDir::tempPath() + "/tavimo-tests-runtime";
    QDir().mkpath(dir);
    // mkpath also succeeds on a folder left by an earlier run, so the owner-only mode (0700) is
    // set again.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  // Built after InitGoogleTest, which has taken its own flags out of argv.
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
