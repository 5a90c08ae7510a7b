// A viewer's desktop entry made into the command that opens one document: the Exec line's
// quoting and field codes, and the entries that give no command.

#include "platform/qt/help/desktop_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace tavimo::platform::qt {
namespace {

const QString kDoc = QStringLiteral("/opt/my help/tavimo.chm");
const QString kEntryPath = QStringLiteral("/usr/share/applications/viewer.desktop");

QString entry(const QString& body) {
  return QStringLiteral(
             "[Desktop Entry]\nType=Application\nName=Viewer\nName[ja]=ビューア\n"
             "Icon=viewer-icon\n") +
         body + QStringLiteral("\n[Desktop Action New]\nExec=/bin/false %f\n");
}

TEST(DesktopEntry, TheExecLineBecomesTheCommand) {
  struct Case {
    const char* exec;
    QStringList command;
  };
  for (const auto& c : {
           Case{"/bin/sh %f", {"/bin/sh", kDoc}}, Case{"/bin/sh %U", {"/bin/sh", kDoc}},
           Case{"/bin/sh", {"/bin/sh", kDoc}},  // no field code: the document at the end
           Case{"/bin/sh -x  %F", {"/bin/sh", "-x", kDoc}},
           Case{"/bin/sh --file=%f", {"/bin/sh", "--file=" + kDoc}},
           Case{"/bin/sh %i %c %k %f",
                {"/bin/sh", "--icon", "viewer-icon", "Viewer", kEntryPath, kDoc}},
           Case{"/bin/sh 100%% %d %D %n %N %v %m %f", {"/bin/sh", "100%", kDoc}},
           Case{"\"/bin/sh\" \"two words\" \"a \\\\\"quote\\\\\"\" %f",
                {"/bin/sh", "two words", "a \"quote\"", kDoc}},
           Case{"\"/bin/sh\" \"%f\"", {"/bin/sh", "%f", kDoc}},  // quoted: no field code
           Case{"/bin/sh\\s-c %f", {"/bin/sh", "-c", kDoc}},     // \s is a space in a key file
       }) {
    SCOPED_TRACE(c.exec);
    const auto command =
        viewerCommand(entry(QStringLiteral("Exec=") + QString::fromUtf8(c.exec)), kEntryPath, kDoc);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, c.command);
  }
}

TEST(DesktopEntry, EntriesThatCannotOpenTheDocumentGiveNoCommand) {
  for (const char* body : {
           "Exec=/nonexistent/viewer %f",                   // the program is not installed
           "Exec=no-such-viewer-anywhere %f",               // nor on the PATH
           "TryExec=/nonexistent/viewer\nExec=/bin/sh %f",  // TryExec says it is not
           "Hidden=true\nExec=/bin/sh %f",                  // deleted by the user
           "Exec=\"/bin/sh %f",                             // an unclosed quote
           "Exec=",                                         // nothing to run
           "Comment=no Exec",
       }) {
    SCOPED_TRACE(body);
    EXPECT_EQ(viewerCommand(entry(QString::fromUtf8(body)), kEntryPath, kDoc), std::nullopt);
  }
  // Only the [Desktop Entry] group counts: an Exec of an action is not the entry's.
  EXPECT_EQ(
      viewerCommand(QStringLiteral("[Desktop Action New]\nExec=/bin/sh %f\n"), kEntryPath, kDoc),
      std::nullopt);
}

TEST(DesktopEntry, TheEntryIsFoundInTheUsersFolderThenTheSystemsWithVendorFolders) {
  char pattern[] = "/tmp/tavimo-entries-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  const auto put = [&](const std::string& relative) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << "[Desktop Entry]\n";
  };
  put("home/applications/both.desktop");
  put("sys1/applications/both.desktop");
  put("sys2/applications/kde/viewer.desktop");
  const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "home").string()));
  qputenv("XDG_DATA_DIRS",
          QByteArray::fromStdString((root / "sys1").string() + ":" + (root / "sys2").string()));
  const auto found = [](const char* id) {
    const auto path = findDesktopEntry(QString::fromUtf8(id));
    return path ? path->toStdString() : std::string("none");
  };
  EXPECT_EQ(found("both.desktop"), (root / "home/applications/both.desktop").string());
  EXPECT_EQ(found("kde-viewer.desktop"), (root / "sys2/applications/kde/viewer.desktop").string());
  EXPECT_EQ(found("missing.desktop"), "none");
  qputenv("XDG_DATA_HOME", home);
  qputenv("XDG_DATA_DIRS", dirs);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tavimo::platform::qt
