/*
 * Holds the wording of the month-count question, each choice pairing a number of months with its
 * caption.
 */
#include "forms/forms.h"

namespace tavimo::forms {

const MonthCountDialogLayout& monthCountDialog() {
  static const MonthCountDialogLayout layout{
      .prompt = "何か月分にしますか。",
      .choices = {{1, "1か月"}, {3, "3か月"}, {6, "6か月"}, {12, "12か月"}},
      .okButton = "OK",
      .cancelButton = "キャンセル",
  };
  return layout;
}

}  // namespace tavimo::forms
