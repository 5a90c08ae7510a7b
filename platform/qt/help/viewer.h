#pragma once
// A document opened in the viewer the desktop has registered for its type (the help file in
// xchm or kchmviewer), started from that viewer's desktop entry.

#include <string>

namespace tavimo::platform::qt {

// Checks the file itself, asks xdg-mime for the viewer set for the type and starts that viewer's
// desktop entry detached. The type is the caller's: nothing here looks into the file, so no helper
// such as file(1) is needed. Without xdg-mime there is no viewer. False when no viewer opened it;
// a document that is not a readable file is a RuntimeError.
bool openInViewer(const std::string& path, const std::string& type);

}  // namespace tavimo::platform::qt
