/*
 * Turns record indices into page-and-row names and tells the user about them in one box owned by
 * the birthday data form. Both public functions go through the same helper and differ in the
 * sentence on the outcome.
 */
#include "shell/save_conflict_message.h"

#include "forms/forms.h"

namespace tavimo::shell {

std::string recordNames(const std::vector<std::size_t>& records) {
  std::string out;
  for (const std::size_t r : records) {
    if (!out.empty()) out += "、";
    // Five rows to a page: record 7 is on page B and 7 % 5 + 1 = 3, so "B-3".
    out += r < 5 ? "A-" : "B-";
    out += std::to_string(r % 5 + 1);
  }
  return out;
}

namespace {

void tell(Program& p, const std::vector<std::size_t>& records, const char* outcome) {
  if (records.empty()) return;
  const std::string text =
      recordNames(records) + " のデータは他のウィンドウでも変更されていました。\n" + outcome;
  p.runtime.messageBox(
      p.runtime.findForm(forms::kBirthdayFormName),
      {"誕生日データ保存", text, platform::Buttons::Ok, platform::Icon::Information});
}

}  // namespace

void tellOverriddenRecords(Program& p, const std::vector<std::size_t>& records) {
  tell(p, records, "こちらの内容で保存しました。");
}

void tellLostRecords(Program& p, const std::vector<std::size_t>& records) {
  tell(p, records, "他のウィンドウの内容で保存されています。");
}

}  // namespace tavimo::shell
