/*
 * Brings the main form up and fills it in. createMainForm has to run first, because the other
 * steps reach the form through Program::main(), which dereferences the pointer set there. The file
 * paths and the opening state then go into the shared Program, and the year and month boxes are
 * filled from the system date.
 */
#include "shell/startup.h"

#include <string>
#include <string_view>

#include "core/date_text.h"
#include "core/eras.h"
#include "forms/forms.h"
#include "records/user_data_file.h"
#include "shell/chart_tip.h"
#include "shell/file_paths.h"
#include "shell/main_handlers.h"
#include "shell/shown_chart.h"

namespace tavimo::shell {

void createMainForm(Program& p) {
  registerHandlers(p);
  p.runtime.setHandlers(&p.handlers);
  p.mainForm = &p.runtime.createForm(forms::mainForm());
  installChartTip(p);
  describeNoChart(p);
  p.mainForm->show();
}

void bindControlsAndPaths(Program& p) {
  for (const forms::OpeningSetting& b : forms::mainFormOpening()) {
    // A limit of 0 in the table leaves the box's limit untouched; the font size is set either way.
    if (b.inputLimit) p.main().setInputLimit(b.control, b.inputLimit);
    p.main().setFontSize(b.control, b.fontPixels);
  }
  const FilePaths paths = filePaths(p.system.executablePath());
  const records::DataFilePlace data = records::chooseDataFile(p.files, paths.data);
  p.birthdays.dataFilePath = data.file;
  p.shippedDataFilePath = data.shipped;
  p.state.helpFilePath = paths.help;
  p.state.helpPagesPath = paths.helpPages;
}

void setInitialState(Program& p) {
  p.state.startupPainted = false;
  p.state.birthEra = core::kWesternBirth;
  p.state.displayEra = core::kWesternDisplay;
  putThisMonth(p);
}

void putThisMonth(Program& p) {
  const std::string date = p.system.localDateText();  // 2024/07/05
  const auto today = core::splitDateText(date);
  p.main().setText(forms::box::kDisplayYear, today.year);
  std::string_view month = today.month;
  // One leading zero goes: "07" becomes "7" and "10" stays. The empty check keeps month[0] from
  // reading an empty text.
  if (!month.empty() && month[0] == '0') month.remove_prefix(1);
  p.main().setText(forms::box::kDisplayMonth, month);
}

void switchToWestern(Program& p, core::YearField field) {
  const core::EraCode western = core::westernCode(field);
  p.main().setOn(forms::eraButton(western), true);
  // The field's era codes follow its Western one without a gap, so western + k reaches the other
  // buttons.
  for (int k = 1; k < core::kErasPerField; ++k)
    p.main().setOn(forms::eraButton(western + static_cast<core::EraCode>(k)), false);
}

void limitYearBox(platform::Form& form, core::EraCode eraCode) {
  form.setInputLimit(forms::box::year(core::fieldOf(eraCode)), core::yearDigits(eraCode));
}

}  // namespace tavimo::shell
