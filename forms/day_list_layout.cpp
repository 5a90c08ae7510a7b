/*
 * Holds the day list's words in one static layout, built on the first call; its seven columns
 * follow cells 0 to 6 of dayListRows.
 */
#include "forms/forms.h"

namespace tavimo::forms {

const DayListLayout& dayList() {
  static const DayListLayout layout{
      .caption = "日ごとの一覧",
      .tableName = "日ごとの値",
      .columns = {"日付", "曜日", "身体", "感情", "知性", "好調日", "注意日"},
      .printButton = "印刷(&P)...",
      .saveButton = "保存(&S)...",
      .copyButton = "コピー(&C)",
      .closeButton = "閉じる",
      .saveControl = main::kDayList,
      .saveEvent = main::kDayListSave,
  };
  return layout;
}

}  // namespace tavimo::forms
