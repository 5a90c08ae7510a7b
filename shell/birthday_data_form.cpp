#include "shell/birthday_data_form.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "chart/frame.h"
#include "forms/forms.h"
#include "records/record_file.h"
#include "records/user_data_file.h"
#include "shell/main_handlers.h"
#include "shell/save_conflict_message.h"
#include "shell/shown_chart.h"
#include "shell/startup.h"

namespace tavimo::shell {

namespace {

using RowBoxes = forms::data::Row;
constexpr std::span<const RowBoxes> kRows = forms::data::kRowControls;

platform::Form* dataForm(Program& p) {
  return p.runtime.findForm(forms::kBirthdayFormName);
}

using core::Page;

// Page A is records 0-4, page B records 5-9.
size_t firstRecord(Page page) {
  return page == Page::B ? 5 : 0;
}

void boxesToRecords(platform::Form& form, core::RecordStore& records, Page page) {
  for (size_t r = 0; r < kRows.size(); ++r) {
    auto& rec = records[firstRecord(page) + r];
    rec = {form.text(kRows[r].name), form.text(kRows[r].year), form.text(kRows[r].month),
           form.text(kRows[r].day)};
  }
}

// A box that shows its record's text already is left alone, its cursor and undo with it: after
// a save the shown page's boxes mostly show what they had.
void recordsToBoxes(platform::Form& form, const core::RecordStore& records, Page page) {
  for (size_t r = 0; r < kRows.size(); ++r) {
    const auto& rec = records[firstRecord(page) + r];
    const std::pair<std::string_view, const std::string&> boxes[] = {{kRows[r].name, rec.name},
                                                                     {kRows[r].year, rec.year},
                                                                     {kRows[r].month, rec.month},
                                                                     {kRows[r].day, rec.day}};
    for (const auto& [box, text] : boxes)
      if (form.text(box) != text) form.setText(box, text);
  }
}

// Saves all records, merged with what another copy of the program may have saved meanwhile,
// then shows the merged records of `page` in the boxes.
void saveAndShow(Program& p, platform::Form& form, Page page) {
  const auto overridden = records::saveAllRecords(p.birthdays, p.files);
  recordsToBoxes(form, p.birthdays.records, page);
  p.state.shownPage = page;
  tellOverriddenRecords(p, overridden);
  tellLostRecords(p, p.birthdays.lostToAnotherCopy);
}

void setFontSizes(platform::Form& form) {
  for (const forms::OpeningSetting& f : forms::birthdayFormOpening())
    form.setFontSize(f.control, f.fontPixels);
}

void drawFramedCaption(platform::Form& form) {
  auto& surface = form.surface();
  surface.box(260, 5, 445, 45, 8, false);
  surface.setFontSize(16);
  surface.setFontFace("MSｺﾞｼｯｸ");
  surface.text(270, 20, "データ選択", 8);
}

}  // namespace

void openBirthdayForm(Program& p) {
  if (platform::Form* open = dataForm(p)) {
    // Already open: bring it to the front rather than create it twice.
    open->show();
    return;
  }
  platform::Form& form = p.runtime.createForm(forms::birthdayForm());
  form.show();
  form.setAlwaysOnTop(true);
  setFontSizes(form);
  drawFramedCaption(form);
  records::provideDataFile(p.files, {p.birthdays.dataFilePath, p.shippedDataFilePath});
  records::loadAllRecords(p.birthdays, p.files);
  recordsToBoxes(form, p.birthdays.records, Page::A);
  p.state.shownPage = Page::A;
  tellLostRecords(p, p.birthdays.lostToAnotherCopy);
}

void switchPage(Program& p, Page targetPage) {
  platform::Form* form = dataForm(p);
  if (!form) return;
  boxesToRecords(*form, p.birthdays.records, p.state.shownPage);
  // Saved before the other page is shown: the boxes are to show the records as saved.
  saveAndShow(p, *form, targetPage);
}

std::optional<std::size_t> readMarkedRow(const platform::Form& form) {
  std::optional<std::size_t> marked;
  for (size_t r = 0; r < kRows.size(); ++r)
    if (form.isOn(kRows[r].mark)) marked = r;
  return marked;
}

// The page to save is the one the boxes show, not the page button: a click on the other page's
// button that is still queued would otherwise store page A's boxes as page B.
void saveShownPage(Program& p) {
  platform::Form& form = *dataForm(p);
  boxesToRecords(form, p.birthdays.records, p.state.shownPage);
  saveAndShow(p, form, p.state.shownPage);
}

void clearFlow(Program& p) {
  if (!dataForm(p)) return;  // closed with its close box since the click
  p.main().hide();
  dataForm(p)->setAlwaysOnTop(false);
  const bool ok = askOk(p, "誕生日データ消去", "選択したデータを消去しますか?");
  platform::Form* form = dataForm(p);
  if (!form) {
    // Closed while the question was open: nothing left to clear, and the main form returns.
    p.main().show();
    return;
  }
  form->setAlwaysOnTop(true);
  const auto marked = readMarkedRow(*form);
  if (!ok || !marked) return;
  const auto& row = kRows[*marked];
  for (auto box : {row.name, row.year, row.month, row.day}) form->setText(box, "");
}

void selectFlow(Program& p) {
  platform::Form* form = dataForm(p);
  if (!form) return;  // closed with its close box since the click
  saveShownPage(p);
  form = dataForm(p);  // a message of the save may have been open meanwhile
  if (!form) return;
  const auto marked = readMarkedRow(*form);
  if (!marked) return;  // no row marked: nothing to choose
  const auto& row = kRows[*marked];
  const core::BirthdayRecord chosen{form->text(row.name), form->text(row.year),
                                    form->text(row.month), form->text(row.day)};
  p.runtime.closeForm(*form);

  auto& main = p.main();
  switchToWestern(p, core::YearField::Display);
  limitYearBox(main, core::kWesternDisplay);
  putThisMonth(p);
  switchToWestern(p, core::YearField::Birth);
  main.setText(forms::box::kBirthYear, chosen.year);
  main.setText(forms::box::kBirthMonth, chosen.month);
  main.setText(forms::box::kBirthDay, chosen.day);
  main.setText(forms::box::kName, chosen.name);
  main.hide();
  main.show();
  p.state.chartRequest = core::ChartRequest::ChosenRecord;
  main.surface().clear();
  chart::clearTallerChartArea(main.surface());
  describeNoChart(p);
}

void closeBirthdayForm(Program& p) {
  if (platform::Form* form = dataForm(p)) p.runtime.closeForm(*form);
  // The main form may have been hidden by the clear flow: never leave the program unseen.
  p.main().show();
}

void runDataFormFlow(Program& p) {
  if (p.state.dataFormRequest == core::DataFormRequest::Select)
    selectFlow(p);
  else
    clearFlow(p);
}

void registerBirthdayFormHandlers(Program& p) {
  auto& h = p.handlers;
  using forms::onClick;
  h.add(onClick(forms::main::kBirthdayDataButton), [&p](platform::Form&) { openBirthdayForm(p); });
  h.add(onClick(forms::data::kPageA), [&p](platform::Form&) { switchPage(p, Page::A); });
  h.add(onClick(forms::data::kPageB), [&p](platform::Form&) { switchPage(p, Page::B); });
  h.add(onClick(forms::data::kClearButton),
        [&p](platform::Form&) { p.state.dataFormRequest = core::DataFormRequest::Clear; });
  h.add(onClick(forms::data::kSelectSaveButton),
        [&p](platform::Form&) { p.state.dataFormRequest = core::DataFormRequest::Select; });
  h.add(forms::onQueryClose(forms::kBirthdayFormName),
        [&p](platform::Form&) { closeBirthdayForm(p); });
}

}  // namespace tavimo::shell
