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

void reportStopCause(const std::exception& failure, std::FILE* out) {
  const auto* refused = dynamic_cast<const platform::LinkRefused*>(&failure);
  if (!refused) return;
  std::fprintf(out, "tavimo: %s (%s)\n", refused->what(), refused->owner().c_str());
  std::fflush(out);
}

}  // namespace tavimo::shell
