// The birthday data form: five rows of name, year, month and day with their row marks, the page
// choice A/B, and the two buttons. Controls in creation order (also the Tab order).

#include <array>

#include "forms/forms.h"

namespace tavimo::forms {

namespace {

using K = ControlKind;
constexpr std::string_view kGothic = "ＭＳ ゴシック";
constexpr platform::Rgb kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
constexpr platform::Rgb kSilver{192, 192, 192}, kYellow{255, 255, 0}, kMagenta{255, 0, 255};

// The limit and the input method are what set the boxes apart: names take 14 with the input method
// open, years 4 and months and days 2 with it closed. Each box refuses the double quote.
ControlLayout edit(std::string_view name, int x, int y, int w, int limit, bool ime) {
  return {.kind = K::Edit,
          .name = name,
          .caption = "",
          .x = x,
          .y = y,
          .width = w,
          .height = 32,
          .text = kBlue,
          .back = kWhite,
          .font = {kGothic, 10},
          .tabStop = true,
          .inputLimit = limit,
          .inputMethodOpen = ime,
          .refusedCharacters = "\""};
}

// `first` both opens the radio group and switches the mark on, so just one of the five calls may
// pass true. The marks that follow join that group unselected.
ControlLayout rowMark(std::string_view name, int y, bool first) {
  return {.kind = K::Radio,
          .name = name,
          .caption = name,
          .x = 16,
          .y = y,
          .width = 16,
          .height = 24,
          .text = kBlack,
          .back = kSilver,
          .font = {kGothic, 10},
          .groupStart = first,
          .on = first};
}

// The shared y of 56 and height of 24 end a heading at y 80, exactly where the first row of boxes
// begins. Moving or enlarging one means moving the rows in build() too.
ControlLayout heading(std::string_view name, std::string_view caption, int x, int w, Align align,
                      bool bold = false) {
  return {.kind = K::Label,
          .name = name,
          .caption = caption,
          .x = x,
          .y = 56,
          .width = w,
          .height = 24,
          .text = kBlue,
          .back = kSilver,
          .font = {kGothic, 10, bold},
          .align = align};
}

// The control names of one line of the form, kept together so that build() can place a whole line
// from a single index.
struct Row {
  std::string_view mark, name, year, month, day;
};
// The index is the line's place from the top. EDIT numbers run down the columns, not along the
// lines: the year box of index r is EDIT(11 + r), so index 2 has EDIT13 and its day box is EDIT23.
constexpr std::array<Row, 5> kRows{{
    {"RADIO11", "EDIT6", "EDIT11", "EDIT16", "EDIT21"},
    {"RADIO12", "EDIT7", "EDIT12", "EDIT17", "EDIT22"},
    {"RADIO13", "EDIT8", "EDIT13", "EDIT18", "EDIT23"},
    {"RADIO14", "EDIT9", "EDIT14", "EDIT19", "EDIT24"},
    {"RADIO15", "EDIT10", "EDIT15", "EDIT20", "EDIT25"},
}};

// Each push_back fixes a control's place in the creation order, so moving one for tidiness changes
// how Tab travels and which radio buttons belong together. The positions are independent of that
// order.
FormLayout build() {
  FormLayout f{.name = "FORM2",
               .caption = "Birthday Data",
               .width = 468,
               .height = 369,
               .clientWidth = 460,
               .clientHeight = 335,
               .x = 242,
               .y = 184,
               .backColor = 14,
               .foreColor = 0,
               .textColor = 0,
               .fontFace = "FixedSys",
               .fontPixels = 18};
  auto& c = f.controls;
  c.push_back({.kind = K::Label,
               .name = "TEXT11",
               .caption = "誕生日データ",
               .x = 8,
               .y = 8,
               .width = 216,
               .height = 24,
               .text = kBlue,
               .back = kYellow,
               .font = {kGothic, 16, true, true},
               .align = Align::Center});
  // Adds a line without its day box, because the second line has headings between its month and
  // day. Callers must add the day box themselves. The mark starts 8 below the boxes and is 8
  // shorter, so their bottoms meet: at y 80 the mark spans 88 to 112 and the boxes 80 to 112.
  auto addRow = [&](const Row& r, int y, bool first) {
    c.push_back(rowMark(r.mark, y + 8, first));
    c.push_back(edit(r.name, 40, y, 144, 14, true));
    c.push_back(edit(r.year, 200, y, 112, 4, false));
    c.push_back(edit(r.month, 328, y, 48, 2, false));
  };
  // The creation order interleaves the headings with the first two rows.
  addRow(kRows[0], 80, true);
  c.push_back(edit(kRows[0].day, 392, 80, 48, 2, false));
  addRow(kRows[1], 120, false);
  // These three headings come before the second line's day box in creation order, though they are
  // drawn above the first line.
  c.push_back(heading("TEXT13", "　氏　名", 40, 120, Align::Left, true));
  // Centred over its column: 320 + 64 / 2 = 352, the same middle as the month box at 328 with
  // width 48. The day heading and box share 416 likewise.
  c.push_back(heading("TEXT15", "【月】", 320, 64, Align::Center));
  c.push_back(heading("TEXT16", "【日】", 384, 64, Align::Center));
  c.push_back(edit(kRows[1].day, 392, 120, 48, 2, false));
  // Lines are 40 apart with boxes 32 high, leaving gaps of 8. For r = 2 the top is 160; for r = 4
  // it is 240, so the last boxes end at 272, 8 above the buttons.
  for (int r = 2; r < 5; ++r) {
    addRow(kRows[static_cast<size_t>(r)], 80 + 40 * r, false);
    c.push_back(edit(kRows[static_cast<size_t>(r)].day, 392, 80 + 40 * r, 48, 2, false));
  }
  // With no tab stop here, Tab passes from the last day box straight to BUTTON9.
  c.push_back({.kind = K::Button,
               .name = "BUTTON8",
               .caption = "クリア",
               .x = 40,
               .y = 280,
               .width = 144,
               .height = 32,
               .text = kBlack,
               .back = kSilver,
               .font = {kGothic, 10}});
  c.push_back({.kind = K::Button,
               .name = "BUTTON9",
               .caption = "選択・保存",
               .x = 240,
               .y = 280,
               .width = 200,
               .height = 32,
               .text = kBlack,
               .back = kSilver,
               .font = {kGothic, 10},
               .tabStop = true});
  c.push_back(heading("TEXT17", "西暦【年】", 208, 88, Align::Left));
  // A new group has to start here, or the page choice would join the five row marks and choosing a
  // page would clear the chosen row. It has its own initial selection for the same reason.
  c.push_back({.kind = K::Radio,
               .name = "RADIO16",
               .caption = "RADIO16",
               .x = 360,
               .y = 24,
               .width = 16,
               .height = 16,
               .text = kBlack,
               .back = kSilver,
               .font = {kGothic, 10},
               .groupStart = true,
               .on = true});
  c.push_back({.kind = K::Radio,
               .name = "RADIO17",
               .caption = "RADIO17",
               .x = 408,
               .y = 24,
               .width = 16,
               .height = 16,
               .text = kBlack,
               .back = kSilver,
               .font = {kGothic, 10}});
  // The letter stands directly above its radio button: it ends at y 24 where the button begins,
  // and both are centred on x 368. B and RADIO17 share 416.
  c.push_back({.kind = K::Label,
               .name = "TEXT19",
               .caption = "A",
               .x = 352,
               .y = 8,
               .width = 32,
               .height = 16,
               .text = kMagenta,
               .back = kSilver,
               .font = {kGothic, 14},
               .align = Align::Center});
  c.push_back({.kind = K::Label,
               .name = "TEXT20",
               .caption = "B",
               .x = 400,
               .y = 8,
               .width = 32,
               .height = 16,
               .text = kMagenta,
               .back = kSilver,
               .font = {kGothic, 14},
               .align = Align::Center});
  return f;
}

}  // namespace

// The layout is built on the first call and kept until the program ends, so callers may hold the
// reference.
const FormLayout& birthdayForm() {
  static const FormLayout layout = build();
  return layout;
}

}  // namespace tavimo::forms
