/*
 * Holds the Japanese wording of the partner dialog in one constant, built on the first call and
 * returned by reference on every call.
 */
#include "forms/forms.h"

namespace tavimo::forms {

const PartnerDialogLayout& partnerDialog() {
  static const PartnerDialogLayout layout{
      .caption = "相性を見る",
      .listName = "相手の一覧",
      .nameColumn = "氏名",
      .dateColumn = "生年月日",
      .noteColumn = "備考",
      .noNote = "なし",
      .resultName = "相性の結果",
      .overlayBox = "グラフに重ねる",
      .showButton = "表示",
      .clearButton = "クリア",
      .closeButton = "閉じる",
      .choosePrompt = "一覧から相手を選んでください。",
  };
  return layout;
}

}  // namespace tavimo::forms
