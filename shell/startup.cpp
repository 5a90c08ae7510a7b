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
    {"RADIO1", 0, 14},
    {"RADIO2", 0, 14},
    {"RADIO3", 0, 14},
    {"RADIO4", 0, 14},
    {"RADIO5", 0, 14},
    {"RADIO6", 0, 14},
    {"RADIO7", 0, 14},
    {"RADIO8", 0, 14},
    {"RADIO9", 0, 14},
    {"RADIO10", 0, 14},
    {"BUTTON1", 0, 14},
    {"BUTTON2", 0, 14},
    {"BUTTON3", 0, 14},
    {"BUTTON4", 0, 14},
    {"BUTTON5", 0, 14},
    {"BUTTON10", 0, 14},
    {"BUTTON11", 0, 14},
    {"BUTTON12", 0, 14},
    {"TEXT1", 0, 14},
    {"TEXT2", 0, 14},
    {"TEXT3", 0, 14},
    {"TEXT4", 0, 14},
    {"TEXT5", 0, 14},
    {"TEXT6", 0, 14},
    {"TEXT7", 0, 14},
    {"TEXT8", 0, 22},
    {"TEXT14", 0, 14},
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
