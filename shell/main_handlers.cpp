#include "shell/main_handlers.h"

#include <string>

#include "chart/frame.h"
#include "forms/forms.h"
#include "shell/birthday_data_form.h"
#include "shell/day_list.h"
#include "shell/partner_flow.h"
#include "shell/picture_handlers.h"
#include "shell/shown_chart.h"
#include "shell/startup.h"

namespace tavimo::shell {

bool askOk(Program& p, const char* caption, const char* text) {
  for (;;) {
    const auto answer = p.runtime.messageBox(
        p.mainForm, {caption, text, platform::Buttons::OkCancel, platform::Icon::Information});
    if (answer == platform::Answer::Ok) return true;
    if (answer == platform::Answer::Cancel) return false;
  }
}

void eraButtonOn(Program& p, core::EraCode era) {
  // The limit first, then the code.
  limitYearBox(p.main(), era);
  p.state.eraOf(core::fieldOf(era)) = era;
}

void clearButtonOn(Program& p) {
  if (!askOk(p, "クリア", "表示されているデータが消えます")) return;
  auto& surface = p.main().surface();
  surface.clear();
  for (std::string_view box :
       {forms::box::kBirthYear, forms::box::kBirthMonth, forms::box::kBirthDay,
        forms::box::kDisplayYear, forms::box::kDisplayMonth, forms::box::kName})
    p.main().setText(box, "");
  chart::clearWiderChartArea(surface);
  forgetShownChart(p);
}

void thisMonthButtonOn(Program& p) {
  p.state.mainRequest = core::MainRequest::Chart;
  switchToWestern(p, core::YearField::Display);
  limitYearBox(p.main(), core::kWesternDisplay);
  putThisMonth(p);
}

void exitButtonOn(Program& p) {
  if (askOk(p, "Tavimo  Ver3.2 by Osuvi", "終了しますか"))
    p.system.endProgram(platform::Ending::Normal);
}

void registerHandlers(Program& p) {
  auto& h = p.handlers;
  using forms::onClick;
  namespace main = forms::main;
  for (core::EraCode era : core::kEraCodes)
    h.add(onClick(forms::eraButton(era)), [&p, era](platform::Form&) { eraButtonOn(p, era); });
  h.add(onClick(main::kShowButton),
        [&p](platform::Form&) { p.state.mainRequest = core::MainRequest::Chart; });
  h.add(onClick(main::kPreviousMonthButton),
        [&p](platform::Form&) { p.state.mainRequest = core::MainRequest::PreviousMonth; });
  h.add(onClick(main::kNextMonthButton),
        [&p](platform::Form&) { p.state.mainRequest = core::MainRequest::NextMonth; });
  h.add(onClick(main::kExitButton), [&p](platform::Form&) { exitButtonOn(p); });
  h.add(onClick(main::kClearButton), [&p](platform::Form&) { clearButtonOn(p); });
  h.add(onClick(main::kHelpButton),
        [&p](platform::Form&) { p.state.mainRequest = core::MainRequest::Help; });
  h.add(onClick(main::kThisMonthButton), [&p](platform::Form&) { thisMonthButtonOn(p); });
  registerPictureHandlers(p);
  registerPartnerHandlers(p);
  registerDayListHandlers(p);
  registerBirthdayFormHandlers(p);
}

}  // namespace tavimo::shell
