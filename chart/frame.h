#pragma once
// The parts of the chart that depend on neither the person nor the month: the cleared form, the
// chart area, the legend, the fifteen category rows with their labels, and the row headers.

#include <array>
#include <string_view>

#include "platform/surface.h"

namespace tavimo::chart {

struct CategoryRow {
  std::string_view label;
  int textColor;   // of the underscores, a text colour number
  int labelColor;  // of the label and the row's marks, a graphics colour number
};

// Rows 0 to 7 are the good days, 8 to 14 the caution days. Row k lies on text row 14 + k.
inline constexpr std::array<CategoryRow, 15> kCategoryRows{{
    {"スポーツ　好調日", 2, 5},
    {"ゲーム  　好調日", 4, 9},
    {"ギャンブル好調日", 3, 7},
    {"読書 学習 好調日", 1, 3},
    {"持久持続力好調日", 2, 5},
    {"体力活動　好調日", 3, 7},
    {"知的 創造 好調日", 1, 3},
    {"休養 休息 充電日", 4, 9},
    {"風邪 体調 注意日", 3, 7},
    {"ポカ不手際注意日", 1, 3},
    {"ミス 過失 注意日", 4, 9},
    {"運転 事故 注意日", 2, 5},
    {"過運動無理注意日", 1, 3},
    {"事故 ケガ 注意日", 2, 5},
    {"病気 ケガ 注意日", 3, 7},
}};

// The chart as a picture on paper: from the greeting's row down to the surface's bottom; above
// it stand the form's controls.
inline constexpr int kPictureTop = 104;

// The white chart area (1, 139)-(636, 510).
void clearChartArea(platform::Surface& surface);
// The same three pixels wider, (1, 139)-(639, 510): what クリア paints.
void clearWiderChartArea(platform::Surface& surface);
// The same ten pixels taller, (1, 139)-(636, 520): what the select flow paints on the main form.
void clearTallerChartArea(platform::Surface& surface);

// Clears the form, paints the chart area, writes the legend, prints the underscores of the
// category rows and draws their labels at size 14; leaves the font size at 16.
void drawChartFrame(platform::Surface& surface);

// "日付" and "曜日" at size 12, which stays in effect for the day rows and the messages.
void drawRowHeaders(platform::Surface& surface);

}  // namespace tavimo::chart
