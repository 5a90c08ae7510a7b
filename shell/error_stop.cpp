#include "shell/error_stop.h"

#include "forms/forms.h"
#include "platform/errors.h"

namespace tavimo::shell {

void errorStop(Program& p) {
  if (platform::Form* data = p.runtime.findForm(forms::kBirthdayFormName))
    data->setAlwaysOnTop(false);
  p.runtime.messageBox(
      p.mainForm, {"エラー発生", "記録メディアがライトプロテクトされている等エラー、終了します。",
                   platform::Buttons::Ok, platform::Icon::Stop});
  p.system.endProgram(platform::Ending::AfterError);
}

}  // namespace tavimo::shell
