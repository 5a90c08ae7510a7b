#include "shell/startup.h"

#include <array>
#include <string>
#include <string_view>

#include "core/date_text.h"
#include "core/eras.h"
#include "forms/forms.h"
#include "records/user_data_file.h"
#include "shell/file_paths.h"
#include "shell/main_handlers.h"

namespace tavimo::shell {

namespace {

struct Binding {
  std::string_view control;
  int inputLimit;  // 0: not an edit box
  int fontPixels;
};

// All 33 controls of the main form, in the order start-up sets them.
constexpr std::array<Binding, 33> kBindings{{
    {forms::box::kBirthYear, core::yearDigits(core::kWesternBirth), 18},
    {forms::box::kBirthMonth, 2, 18},
    {forms::box::kBirthDay, 2, 18},
    {forms::box::kDisplayYear, core::yearDigits(core::kWesternDisplay), 18},
    {forms::box::kDisplayMonth, 2, 18},
    {forms::box::kName, 14, 18},
    {forms::eraButton(1), 0, 14},
    {forms::eraButton(2), 0, 14},
    {forms::eraButton(3), 0, 14},
    {forms::eraButton(4), 0, 14},
    {forms::eraButton(5), 0, 14},
    {forms::eraButton(6), 0, 14},
    {forms::eraButton(7), 0, 14},
    {forms::eraButton(8), 0, 14},
    {forms::eraButton(9), 0, 14},
    {forms::eraButton(10), 0, 14},
    {forms::main::kShowButton, 0, 14},
    {forms::main::kPreviousMonthButton, 0, 14},
    {forms::main::kNextMonthButton, 0, 14},
    {forms::main::kExitButton, 0, 14},
    {forms::main::kClearButton, 0, 14},
    {forms::main::kBirthdayDataButton, 0, 14},
    {forms::main::kHelpButton, 0, 14},
    {forms::main::kThisMonthButton, 0, 14},
    {forms::main::kDisplayLabel, 0, 14},
    {forms::main::kBirthdayLabel, 0, 14},
    {forms::main::kBirthYearUnit, 0, 14},
    {forms::main::kBirthMonthUnit, 0, 14},
    {forms::main::kBirthDayUnit, 0, 14},
    {forms::main::kDisplayYearUnit, 0, 14},
    {forms::main::kDisplayMonthUnit, 0, 14},
    {forms::main::kTitle, 0, 22},
    {forms::main::kNameLabel, 0, 14},
}};

}  // namespace

void createMainForm(Program& p) {
  registerHandlers(p);
  p.runtime.setHandlers(&p.handlers);
  p.mainForm = &p.runtime.createForm(forms::mainForm());
  p.mainForm->show();
}

void bindControlsAndPaths(Program& p) {
  for (const Binding& b : kBindings) {
    if (b.inputLimit) p.main().setInputLimit(b.control, b.inputLimit);
    p.main().setFontSize(b.control, b.fontPixels);
  }
  const FilePaths paths = filePaths(p.system.executablePath());
  const records::DataFilePlace data = records::chooseDataFile(p.files, paths.data);
  p.state.dataFilePath = data.file;
  p.state.shippedDataFilePath = data.shipped;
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
  if (!month.empty() && month[0] == '0') month.remove_prefix(1);
  p.main().setText(forms::box::kDisplayMonth, month);
}

void switchToWestern(Program& p, core::YearField field) {
  const int western = static_cast<int>(core::westernCode(field));
  p.main().setOn(forms::eraButton(western), true);
  for (int n = western + 1; n < western + core::kErasPerField; ++n)
    p.main().setOn(forms::eraButton(n), false);
}

void limitYearBox(platform::Form& form, float eraCode) {
  form.setInputLimit(forms::box::year(core::fieldOf(eraCode)), core::yearDigits(eraCode));
}

}  // namespace tavimo::shell
