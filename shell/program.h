#pragma once
// What every routine of the shell works with: the shared state and the platform.

#include <optional>
#include <string>

#include "chart/partner_curves.h"
#include "core/state.h"
#include "exports/day_list.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "records/record_file.h"

namespace tavimo::shell {

// What the chart on the screen was drawn from: the state at the end of its drawing and the
// name box's text then, and the day it was drawn on with the day of the month it marked as today
// (0 when another month is shown).
struct ShownChart {
  core::State state;
  std::string name;
  exports::CalendarDay drawnOn{};
  int today = 0;
};

// The partner chosen in the two-people dialog: whose curves go over the chart, for whose chart.
struct ChosenPartner {
  chart::PartnerOverlay overlay;
  chart::BirthDate person;  // the birth date of the chart they were chosen over
};

struct Program {
  Program(platform::FormRuntime& r, platform::System& s, platform::Files& f)
      : runtime(r), system(s), files(f) {}

  core::State state;
  // The birthday records with their data file: beside the executable, or this user's own.
  records::LoadedRecords birthdays;
  std::string shippedDataFilePath;  // what the data file starts as; empty when it is that file
  platform::FormRuntime& runtime;
  platform::System& system;
  platform::Files& files;              // the birthday data file
  platform::Form* mainForm = nullptr;  // exists from start to end
  platform::HandlerTable handlers;
  std::optional<ShownChart> shownChart;  // none before the first chart and after クリア
  // Drawn over every chart of the same birth date, until クリア or a chart of another one.
  std::optional<ChosenPartner> partner;

  platform::Form& main() { return *mainForm; }
};

}  // namespace tavimo::shell
