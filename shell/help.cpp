#include "shell/help.h"

#include "forms/forms.h"

namespace tavimo::shell {

namespace {
// What the help file is: a compiled HTML help document.
constexpr const char* kHelpFileType = "application/vnd.ms-htmlhelp";
}  // namespace

void openHelp(Program& p) {
  // A stock desktop has no viewer for .chm files: then the help window shows the same pages.
  // The help file is checked first on either road, so that missing help stops the same way.
  if (p.system.openDocument(p.state.helpFilePath, kHelpFileType)) return;
  p.runtime.showHelp(p.state.helpPagesPath, forms::helpWindow());
}

}  // namespace tavimo::shell
