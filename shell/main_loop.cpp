#include "shell/main_loop.h"

#include <exception>

#include "chart/chart.h"
#include "chart/frame.h"
#include "chart/read_chart_inputs.h"
#include "forms/forms.h"
#include "platform/errors.h"
#include "platform/posix/posix_files.h"
#include "shell/birthday_data_form.h"
#include "shell/date_entry.h"
#include "shell/error_stop.h"
#include "shell/help.h"
#include "shell/month_step.h"
#include "shell/partner_flow.h"
#include "shell/shown_chart.h"
#include "shell/startup.h"

namespace tavimo::shell {

void MainLoop::restart() {
  p_.state.weekdayCounter = 0;
}

bool MainLoop::pass() {
  auto& s = p_.state;
  s.mainRequest = core::MainRequest::None;
  s.dataFormRequest = core::DataFormRequest::None;
  s.birthMonthDays = 0;
  s.displayMonthDays = 0;

  if (p_.runtime.hasEvent()) p_.runtime.deliverOldest();

  // The chart request of the select flow outlives the restart, and wins over any other request.
  if (s.chartRequest == core::ChartRequest::ChosenRecord) {
    s.chartRequest = core::ChartRequest::None;
    s.mainRequest = core::MainRequest::Chart;
    actOnMainRequest();
    return true;
  }
  if (s.mainRequest != core::MainRequest::None) {
    actOnMainRequest();
    return true;
  }
  if (s.dataFormRequest != core::DataFormRequest::None) {
    runDataFormFlow(p_);
    return true;
  }
  keepYearLimitsInStep();
  if (!s.startupPainted) chart::clearChartArea(p_.main().surface());
  s.startupPainted = true;
  return false;
}

void MainLoop::keepYearLimitsInStep() {
  auto& form = p_.main();
  // Each button tested on its own, in this order.
  for (core::EraCode era : core::kEraCodes)
    if (form.isOn(forms::eraButton(era))) limitYearBox(form, era);
}

void MainLoop::actOnMainRequest() {
  auto& s = p_.state;
  if (s.mainRequest == core::MainRequest::Help) {
    openHelp(p_);  // the inputs are neither read nor checked
    return;
  }
  if (!readCheckAndConvert(p_)) return;
  if (s.mainRequest == core::MainRequest::PreviousMonth) stepMonth(p_, Direction::Back);
  if (s.mainRequest == core::MainRequest::NextMonth) stepMonth(p_, Direction::Forward);
  if (!finalChecks(p_)) return;
  const chart::DrawnChart drawn = chart::drawChart(
      s, chart::readChartInputs(p_.main()), p_.main().surface(), p_.system, partnerForChart(p_));
  rememberShownChart(p_, drawn);
}

void MainLoop::run() {
  restart();
  for (;;) {
    if (p_.runtime.endRequested()) p_.system.endProgram(platform::Ending::Normal);
    if (pass()) {
      restart();
      p_.runtime.processMessages();
    } else if (p_.runtime.hasEvent()) {
      p_.runtime.processMessages();
    } else {
      p_.runtime.waitForEvent();  // an idle program takes no CPU
    }
  }
}

void runProgram(platform::FormRuntime& runtime, platform::System& system) {
  platform::PosixFiles files;
  Program p(runtime, system, files);
  createMainForm(p);
  bindControlsAndPaths(p);
  // From here every runtime error goes to the error stop.
  try {
    setInitialState(p);
    MainLoop(p).run();
  } catch (const std::exception& failure) {
    // A platform::RuntimeError or any other failure: one error stop for all.
    reportStopCause(failure, stderr);
    errorStop(p);
  }
}

}  // namespace tavimo::shell
