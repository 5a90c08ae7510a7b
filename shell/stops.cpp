#include "shell/stops.h"

#include "forms/forms.h"
#include "platform/errors.h"

namespace tavimo::shell {

void openHelp(Program& p) {
  // The help file where the system has a viewer for it; a stock desktop has none for .chm
  // files, and then the same pages as HTML in the browser. When neither opens, the second
  // failure goes on to the error stop.
  try {
    p.system.openDocument(p.state.helpFilePath);
    return;
  } catch (const platform::RuntimeError&) {
  }
  p.system.openDocument(p.state.helpPagesPath);
}

void errorStop(Program& p) {
  if (platform::Form* data = p.runtime.findForm(forms::kBirthdayFormName))
    data->setAlwaysOnTop(false);
  p.runtime.messageBox(
      p.mainForm, {"エラー発生", "記録メディアがライトプロテクトされている等エラー、終了します。",
                   platform::Buttons::Ok, platform::Icon::Stop});
  p.system.endProgram(platform::Ending::AfterError);
}

}  // namespace tavimo::shell
