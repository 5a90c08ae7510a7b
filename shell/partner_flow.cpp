#include "shell/partner_flow.h"

#include <vector>

#include "forms/forms.h"
#include "records/user_data_file.h"

namespace tavimo::shell {

namespace {

std::string dateWords(const chart::BirthDate& d) {
  return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) +
         "日";
}

// Why the chart's own person is greyed: a partner of themselves would only lay their curves twice.
constexpr const char* kChartsOwnPerson = "グラフの人です";

// One record as a row of the dialog: a valid one with its date, another greyed with the reason.
// The chart's own person (the shown name and birth date) is greyed too: kept in the list, so that
// it still shows every kept person, but not offered as a partner. Another name on the same date
// (a twin) is another person and can be chosen.
platform::PartnerRow rowOf(const core::BirthdayRecord& r, const chart::RecordDate& date,
                           const ShownChart& shown) {
  if (!date.date) return {r.name, r.year + "年" + r.month + "月" + r.day + "日", date.fault};
  const bool ownPerson = r.name == shown.name && *date.date == personOf(shown.state);
  return {r.name, dateWords(*date.date), ownPerson ? kChartsOwnPerson : ""};
}

// The records as the data file holds them now, read apart from the data form's own.
core::RecordStore recordsNow(Program& p) {
  records::provideDataFile(p.files, {p.birthdays.dataFilePath, p.shippedDataFilePath});
  records::LoadedRecords now;
  now.dataFilePath = p.birthdays.dataFilePath;
  records::loadAllRecords(now, p.files);
  return now.records;
}

std::string introOf(const ShownChart& shown) {
  const std::string who = shown.name.empty() ? "" : shown.name + "　";
  return "グラフの人：" + who + dateWords(personOf(shown.state)) +
         "生。\n相手を選んで「表示」を押してください。";  // two lines, each whole
}

}  // namespace

chart::BirthDate personOf(const core::State& s) {
  return chart::personOfState(s);
}

std::string compatibilityText(const chart::PartnerOverlay& partner, const chart::Compatibility& c) {
  const std::string who = partner.name.empty() ? "" : partner.name + "　";
  return who + dateWords(partner.birth) + "生との相性\n" + chart::compatibilityLine(c) + "\n" +
         chart::compatibilityMeaning(c);
}

void choosePartner(Program& p) {
  if (!p.shownChart) {
    p.runtime.messageBox(p.mainForm, {std::string(forms::partnerDialog().caption),
                                      "先に「表示」でグラフを描いてください。",
                                      platform::Buttons::Ok, platform::Icon::Information});
    return;
  }
  const chart::BirthDate person = personOf(p.shownChart->state);
  std::vector<chart::PartnerOverlay> partners;  // by row of the dialog
  platform::PartnerRequest request{
      .intro = introOf(*p.shownChart),
      .rows = {},
      .emptyText =
          "誕生日データに記録された人がいません。メイン画面の「誕生日データ」を押し、"
          "氏名と生年月日を入力して「選択・保存」で記録してください（データ入力）。",
      .chosen = -1,
      .overlay = p.partner.has_value(),
      .describe = {}};
  for (const core::BirthdayRecord& r : recordsNow(p)) {
    if (chart::isEmptyRecord(r)) continue;
    const chart::RecordDate date = chart::recordDate(r);
    if (p.partner && date.date && p.partner->overlay == chart::PartnerOverlay{*date.date, r.name})
      request.chosen = int(request.rows.size());
    request.rows.push_back(rowOf(r, date, *p.shownChart));
    partners.push_back({date.date.value_or(chart::BirthDate{}), r.name});
  }
  request.describe = [&](int row) {
    const chart::PartnerOverlay& partner = partners[std::size_t(row)];
    return compatibilityText(partner, chart::compatibilityOf(person, partner.birth));
  };

  const platform::PartnerChoice choice =
      p.runtime.askPartner(p.mainForm, forms::partnerDialog(), request);
  std::optional<ChosenPartner> chosen;
  if (choice.overlay && choice.row >= 0)
    chosen = ChosenPartner{partners[std::size_t(choice.row)], person};
  const bool changed = chosen.has_value() != p.partner.has_value() ||
                       (chosen && chosen->overlay != p.partner->overlay);
  p.partner = chosen;
  if (changed) p.state.mainRequest = core::MainRequest::Chart;  // drawn again, with or without
}

const chart::PartnerOverlay* partnerForChart(Program& p) {
  // The drop is lasting: going back to the earlier birth date does not bring the partner back. The
  // returned pointer leads into p.partner and holds only until that is reset or replaced.
  if (p.partner && p.partner->person != personOf(p.state)) p.partner.reset();
  return p.partner ? &p.partner->overlay : nullptr;
}

void registerPartnerHandlers(Program& p) {
  p.handlers.add(forms::onMenuItem(forms::main::kPartnerItem),
                 [&p](platform::Form&) { choosePartner(p); });
}

}  // namespace tavimo::shell
