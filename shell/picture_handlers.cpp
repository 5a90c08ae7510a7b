#include "shell/picture_handlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/replace_file.h"

namespace tavimo::shell {

namespace {

std::string whole(float n) {
  return std::to_string(static_cast<int>(std::lround(n)));
}

std::string twoDigits(float n) {
  const std::string s = whole(n);
  return s.size() < 2 ? "0" + s : s;
}

// The file name a save proposes, without its extension: the name and the month, as the
// calendar's ("Sato-2024-03"), "tavimo" without a chart.
std::string pictureStem(const Program& p) {
  if (!p.shownChart) return "tavimo";
  const ShownChart& shown = *p.shownChart;
  return (shown.name.empty() ? "tavimo" : shown.name) + "-" + whole(shown.state.displayYear) + "-" +
         twoDigits(shown.state.displayMonth);
}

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

}  // namespace

std::string printHeader(const Program& p) {
  if (!p.shownChart) return "Tavimo";
  const core::State& s = p.shownChart->state;
  std::string header;
  if (!p.shownChart->name.empty()) header = p.shownChart->name + "　";
  return header + whole(s.birthYear) + "年" + whole(s.birthMonth) + "月" + whole(s.birthDay) +
         "日生　" + whole(s.displayYear) + "年" + whole(s.displayMonth) + "月";
}

void printPicture(Program& p, platform::Form& form) {
  p.runtime.printPicture(form, {.header = printHeader(p), .document = pictureStem(p)});
}

void savePicture(Program& p, platform::Form& form, PictureSaving& last) {
  platform::SaveRequest request{
      .caption = "画像として保存", .filters = {}, .filter = 0, .fileName = {}};
  for (const auto& t : kTypes) request.filters.emplace_back(t.filter);
  request.filter = std::clamp(last.filter, 0, static_cast<int>(kTypes.size()) - 1);
  request.fileName = pictureStem(p) + kTypes[static_cast<size_t>(request.filter)].extension;
  const auto choice = p.runtime.askSavePath(&form, request);
  if (!choice) return;
  last.filter = std::clamp(choice->filter, 0, static_cast<int>(kTypes.size()) - 1);
  const PictureType& type = kTypes[static_cast<size_t>(last.filter)];
  platform::replaceFile(p.files, choice->path, form.pictureBytes(type.format, 1));
}

void registerPictureHandlers(Program& p) {
  p.handlers.add("PICTURE_PRINT", [&p](platform::Form& form) { printPicture(p, form); });
  p.handlers.add("PICTURE_SAVE", [&p, last = PictureSaving{}](platform::Form& form) mutable {
    savePicture(p, form, last);
  });
}

}  // namespace tavimo::shell
