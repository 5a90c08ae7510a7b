/*
 * Gives the help window's words and keys: Escape closes, Alt+Left goes back, Alt+Right goes
 * forward. The static layout is built once and returned by reference.
 */
#include "forms/forms.h"

namespace tavimo::forms {

const HelpWindowLayout& helpWindow() {
  static const HelpWindowLayout layout{
      .title = "Tavimo ヘルプ",
      .pageName = "ヘルプのページ",
      .topicsName = "ヘルプの目次",
      .contentsButton = "目次",
      .backButton = "戻る",
      .forwardButton = "進む",
      .closeKey = {platform::kEscape},
      .backKey = {platform::kLeft, platform::kAlt},
      .forwardKey = {platform::kRight, platform::kAlt},
  };
  return layout;
}

}  // namespace tavimo::forms
