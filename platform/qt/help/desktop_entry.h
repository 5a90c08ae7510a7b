#pragma once
// A viewer named by its desktop entry (kchmviewer.desktop), started the way a desktop starts it
// for one document: the entry's file found in the applications folders, its Exec line made into
// a command. No MIME sniffing and no helper program: only the entry and the document's path.

#include <QString>
#include <QStringList>
#include <optional>

namespace tavimo::platform::qt {

// The entry's file for a desktop file id: in $XDG_DATA_HOME/applications (~/.local/share when
// unset), then in each $XDG_DATA_DIRS/applications (/usr/local/share:/usr/share when unset);
// "vendor-app.desktop" may also be vendor/app.desktop. Nothing when none is readable.
std::optional<QString> findDesktopEntry(const QString& id);

// The command that opens `document` with the entry whose text is `entry`, read from `entryPath`:
// the Exec line of its [Desktop Entry] group split into arguments (quotes and escapes as desktop
// entries write them), %f %F %u %U replaced by the document (added at the end when the line has
// none), %i %c %k by the icon, name and entry file, %% by %, other field codes dropped. Nothing
// for an entry that is hidden, has no Exec, or whose TryExec or program is not installed; the
// program comes back as a full path.
std::optional<QStringList> viewerCommand(const QString& entry, const QString& entryPath,
                                         const QString& document);

}  // namespace tavimo::platform::qt
