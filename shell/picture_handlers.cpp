#include "shell/picture_handlers.h"

#include <algorithm>
#include <array>
#include <string>

#include "chart/frame.h"
#include "core/text_numbers.h"
#include "forms/forms.h"
#include "platform/save/replace_file.h"
#include "shell/calendar_export.h"
#include "shell/later_months.h"
#include "shell/shown_chart.h"

namespace tavimo::shell {

namespace {

struct PictureType {
  const char* filter;
  const char* extension;
  platform::PictureFormat format;
};
constexpr std::array<PictureType, 3> kTypes = {{
    {"PNG 画像 (*.png)", ".png", platform::PictureFormat::Png},
    {"SVG 画像 (*.svg)", ".svg", platform::PictureFormat::Svg},
    {"PDF (*.pdf)", ".pdf", platform::PictureFormat::Pdf},
}};

// The type a name ends in (x.svg is an SVG whatever file type was chosen), else the chosen one.
int typeOf(const std::string& path, int chosen) {
  const auto dot = path.rfind('.');
  if (dot != std::string::npos && path.find('/', dot) == std::string::npos) {
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (size_t t = 0; t < kTypes.size(); ++t)
      if (extension == kTypes[t].extension) return static_cast<int>(t);
  }
  return std::clamp(chosen, 0, static_cast<int>(kTypes.size()) - 1);
}

}  // namespace

std::string printHeader(const Program& p) {
  if (!p.shownChart) return "Tavimo";
  return printHeaderOf(p.shownChart->name, p.shownChart->state);
}

std::string printHeaderOf(const std::string& name, const core::State& s) {
  std::string header;
  if (!name.empty()) header = name + "　";
  return header + core::wholeNumberText(s.birthYear) + "年" + core::wholeNumberText(s.birthMonth) +
         "月" + core::wholeNumberText(s.birthDay) + "日生　" +
         core::wholeNumberText(s.displayYear) + "年" + core::wholeNumberText(s.displayMonth) + "月";
}

void printPicture(Program& p, platform::Form& form) {
  platform::PrintRequest request{
      .header = printHeader(p), .document = shownChartFileStem(p), .top = chart::kPictureTop};
  // Without a chart there is only the empty surface to print: no months to ask about.
  if (p.shownChart) {
    const std::optional<int> count = askMonthCount(p, "印刷");
    if (!count) return;
    // The window draws the months past the year 9999 too: a print takes them as it shows them.
    const std::vector<MonthChart> months = monthsFromShown(p, *count, kNoLastYear);
    for (std::size_t i = 1; i < months.size(); ++i)
      request.morePages.push_back({printHeaderOf(p.shownChart->name, months[i].drawn),
                                   [&p, month = months[i]](platform::Surface& surface) {
                                     drawMonthChart(p, month, surface);
                                   }});
  }
  p.runtime.printPicture(form, request);
}

void savePicture(Program& p, platform::Form& form, PictureSaving& last) {
  platform::SaveRequest request{
      .caption = "画像として保存", .filters = {}, .filter = 0, .fileName = {}};
  for (const auto& t : kTypes) request.filters.emplace_back(t.filter);
  request.filter = std::clamp(last.filter, 0, static_cast<int>(kTypes.size()) - 1);
  request.fileName = shownChartFileStem(p) + kTypes[static_cast<size_t>(request.filter)].extension;
  const auto choice = p.runtime.askSavePath(&form, request);
  if (!choice) return;
  last.filter = typeOf(choice->path, choice->filter);
  const PictureType& type = kTypes[static_cast<size_t>(last.filter)];
  platform::replaceFile(p.files, choice->path, form.pictureBytes(type.format, 1));
}

void registerPictureHandlers(Program& p) {
  using forms::onMenuItem;
  namespace main = forms::main;
  p.handlers.add(onMenuItem(main::kPrintItem),
                 [&p](platform::Form& form) { printPicture(p, form); });
  p.handlers.add(onMenuItem(main::kCalendarItem), [&p](platform::Form&) { exportCalendar(p); });
  p.handlers.add(
      onMenuItem(main::kSaveItem),
      [&p, last = PictureSaving{}](platform::Form& form) mutable { savePicture(p, form, last); });
}

}  // namespace tavimo::shell
