/*
 * Checks the fixed parts of the chart: the white area, the legend, the ruled rows with their
 * labels, and the two row headers. Each test draws on a fresh recording surface and compares the
 * recorded operations, in order, with expected values. kRows describes the fifteen category rows
 * for both the underscores and the labels, and the legend's six texts come before the labels. Font
 * size is state that outlasts a call: drawChartFrame leaves 16, drawRowHeaders leaves 12.
 */
#include "chart/frame.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

// Code page 932 bytes of a UTF-8 text: ASCII and half-width katakana one byte, the rest two.
int shiftJisBytes(std::string_view utf8) {
  int bytes = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length of the sequence. The bytes EF BD A5 combine to U+FF65, inside
    // the half-width range, and count 1; E6 97 A5 combine to U+65E5 and count 2.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = 0;
    if (length == 1) cp = lead;
    if (length == 3)
      cp = char32_t((lead & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F));
    bytes += (cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F)) ? 1 : 2;
    i += length;
  }
  return bytes;
}

// Underscores and labels use two different colour numberings, which pair up throughout the table:
// 1 with 3, 2 with 5, 3 with 7 and 4 with 9.
struct ExpectedRow {
  int textRow;
  int textColor;
  const char* label;
  int labelColor;
};

// Entry k is text row 14 + k, and its label stands at y = 225 + 16 * k. The label colours equal
// kRowColors in marks_test.cpp, so a row's colour has to change in both tables.
constexpr std::array<ExpectedRow, 15> kRows{{
    {14, 2, "スポーツ　好調日", 5},
    {15, 4, "ゲーム  　好調日", 9},
    {16, 3, "ギャンブル好調日", 7},
    {17, 1, "読書 学習 好調日", 3},
    {18, 2, "持久持続力好調日", 5},
    {19, 3, "体力活動　好調日", 7},
    {20, 1, "知的 創造 好調日", 3},
    {21, 4, "休養 休息 充電日", 9},
    {22, 3, "風邪 体調 注意日", 7},
    {23, 1, "ポカ不手際注意日", 3},
    {24, 4, "ミス 過失 注意日", 9},
    {25, 2, "運転 事故 注意日", 5},
    {26, 1, "過運動無理注意日", 3},
    {27, 2, "事故 ケガ 注意日", 5},
    {28, 3, "病気 ケガ 注意日", 7},
}};

TEST(ChartFrame, ClearsThenPaintsTheWhiteChartArea) {
  testing::RecordingSurface surface;
  drawChartFrame(surface);
  ASSERT_GE(surface.ops.size(), 2u);
  // Clearing has to come first, or it would wipe out the white area.
  EXPECT_EQ(surface.ops[0].op, "clear");
  const DrawOp& area = surface.ops[1];
  EXPECT_EQ((std::tuple{area.op, area.x1, area.y1, area.x2, area.y2, area.color, area.filled}),
            (std::tuple{std::string("box"), 1.0, 139.0, 636.0, 510.0, 15, true}));
}

TEST(ChartFrame, LegendTextThenSampleAtSizeSixteen) {
  testing::RecordingSurface surface;
  drawChartFrame(surface);
  const auto texts = opsOf(surface.ops, "text");
  struct Expected {
    double x, y;
    std::string text;
    int color;
  };
  // The name of each curve has that curve's colour (5, 9, 3), while the sample beside it is in
  // colour 0.
  const std::array<Expected, 6> legend{{
      {17, 172, "P (身体)---", 5},
      {112, 172, "+", 0},
      {17, 188, "S (感情)---", 9},
      {112, 188, "\xEF\xBD\xA5", 0},  // U+FF65, one byte in code page 932
      {17, 204, "I (知性)---", 3},
      {112, 204, "-", 0},
  }};
  ASSERT_GE(texts.size(), legend.size());
  for (std::size_t i = 0; i < legend.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].x1, legend[i].x);
    EXPECT_EQ(texts[i].y1, legend[i].y);
    EXPECT_EQ(texts[i].text, legend[i].text);
    EXPECT_EQ(texts[i].color, legend[i].color);
    EXPECT_EQ(texts[i].size, 16);
  }
  EXPECT_EQ(shiftJisBytes(legend[3].text), 1);
}

TEST(ChartFrame, UnderscoresPrintTextRowTwentyFourBeforeTwentyThree) {
  testing::RecordingSurface surface;
  drawChartFrame(surface);
  const auto prints = opsOf(surface.ops, "print");
  // Indexes into kRows in printing order: 10 before 9 puts text row 24 ahead of 23.
  const std::array<int, 15> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 12, 13, 14};
  ASSERT_EQ(prints.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    const ExpectedRow& row = kRows[order[i]];
    EXPECT_EQ(prints[i].row, row.textRow);
    EXPECT_EQ(prints[i].column, 15);
    EXPECT_EQ(prints[i].color, row.textColor);
    EXPECT_EQ(prints[i].text, std::string(63, '_'));
    EXPECT_EQ(prints[i].size, 16);
  }
}

TEST(ChartFrame, LabelsAtSizeFourteenThenSixteenAgain) {
  testing::RecordingSurface surface;
  drawChartFrame(surface);
  const auto texts = opsOf(surface.ops, "text");
  ASSERT_EQ(texts.size(), 6 + kRows.size());
  for (std::size_t k = 0; k < kRows.size(); ++k) {
    SCOPED_TRACE(k);
    // Skips the six legend texts, which are recorded first.
    const DrawOp& label = texts[6 + k];
    EXPECT_EQ(label.text, kRows[k].label);
    // The spaces inside the labels, full-width or ASCII, bring each one to the same 16 bytes; a
    // label changed by one ASCII space would fail here.
    EXPECT_EQ(shiftJisBytes(label.text), 16);  // eight full-width characters wide
    EXPECT_EQ(label.color, kRows[k].labelColor);
    EXPECT_EQ(label.x1, 7);
    EXPECT_EQ(label.y1, 225 + 16 * double(k));
    EXPECT_EQ(label.size, 14);
  }
  EXPECT_EQ(surface.ops.back().op, "font");
  EXPECT_EQ(surface.fontSize(), 16);
}

TEST(ChartFrame, RowHeadersAtSizeTwelve) {
  testing::RecordingSurface surface;
  drawRowHeaders(surface);
  const auto texts = opsOf(surface.ops, "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ((std::tuple{texts[0].text, texts[0].x1, texts[0].y1, texts[0].color, texts[0].size}),
            (std::tuple{std::string("日付"), 90.0, 141.0, 3, 12}));
  EXPECT_EQ((std::tuple{texts[1].text, texts[1].x1, texts[1].y1, texts[1].color, texts[1].size}),
            (std::tuple{std::string("曜日"), 90.0, 157.0, 0, 12}));
  // The size stays at 12, so whatever is drawn next starts from it unless it sets its own.
  EXPECT_EQ(surface.fontSize(), 12);
}

}  // namespace
}  // namespace tavimo::chart::test
