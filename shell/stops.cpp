#include "shell/stops.h"

#include "forms/forms.h"
#include "platform/errors.h"

namespace tavimo::shell {

namespace {
// What the help file is: a compiled HTML help document.
constexpr const char* kHelpFileType = "application/vnd.ms-htmlhelp";
}  // namespace

void openHelp(Program& p) {
  // A stock desktop has no viewer for .chm files: then the help window shows the same pages.
  // The help file is checked first on either road, so that missing help stops the same way.
  if (p.system.openDocument(p.state.helpFilePath, kHelpFileType)) return;
  p.runtime.showHelp(p.state.helpPagesPath);
}

void errorStop(Program& p) {
  if (platform::Form* data = p.runtime.findForm(forms::kBirthdayFormName))
    data->setAlwaysOnTop(false);
  p.runtime.messageBox(
      p.mainForm, {"エラー発生", "記録メディアがライトプロテクトされている等エラー、終了します。",
                   platform::Buttons::Ok, platform::Icon::Stop});
  p.system.endProgram(platform::Ending::AfterError);
}

void reportStopCause(const std::exception& failure, std::FILE* out) {
  const auto* refused = dynamic_cast<const platform::LinkRefused*>(&failure);
  if (!refused) return;
  std::fprintf(out, "tavimo: %s (%s)\n", refused->what(), refused->owner().c_str());
  std::fflush(out);
}

}  // namespace tavimo::shell
