#pragma once
// 印刷 and 画像として保存 from the chart's menu: the drawing surface on paper or as a picture file.

#include <string>

#include "shell/program.h"

namespace tavimo::shell {

// The line printed above the chart: the shown chart's name when it has one, its birth date and
// its month ("山田花子　1985年3月15日生　2024年3月"); "Tavimo" when no chart is shown.
std::string printHeader(const Program& p);
// The same line for the chart of `name` drawn from `s`.
std::string printHeaderOf(const std::string& name, const core::State& s);

// Asks how many months from the shown one and prints the chart the form's surface shows (from
// its greeting's row down) and the charts of the months after it, a page each under its own
// header, through the print preview. Without a chart it prints the surface and asks nothing.
void printPicture(Program& p, platform::Form& form);

// What the last save chose, for the next one in the session.
struct PictureSaving {
  int filter = 0;  // PNG
};

// Asks where and as what (PNG, SVG, PDF: by the name's extension, else by the file type chosen)
// to save the form's picture, and writes it there. A file that cannot be written is a runtime
// error.
void savePicture(Program& p, platform::Form& form, PictureSaving& last);

// The chart menu's PICTURE_PRINT, PICTURE_SAVE and PICTURE_CALENDAR.
void registerPictureHandlers(Program& p);

}  // namespace tavimo::shell
