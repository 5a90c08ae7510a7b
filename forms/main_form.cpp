// The main form: the inputs and buttons above the chart. Controls in creation order, which is
// also the Tab order and the order that forms the radio button groups.

#include "forms/forms.h"

namespace tavimo::forms {

namespace {

using K = ControlKind;
constexpr std::string_view kGothic = "ＭＳ ゴシック";
constexpr platform::Rgb kNavy{0, 0, 128}, kBlue{0, 0, 255}, kBlack{0, 0, 0};
constexpr platform::Rgb kWhite{255, 255, 255}, kSilver{192, 192, 192}, kCyan{0, 255, 255};

// Boxes are tab stops by default and get no input limit here; the name box changes both through
// with().
ControlLayout edit(std::string_view name, int x, int y, int w, platform::Rgb text) {
  return {.kind = K::Edit,
          .name = name,
          .caption = "",
          .x = x,
          .y = y,
          .width = w,
          .height = 24,
          .text = text,
          .back = kWhite,
          .font = {kGothic, 10},
          .tabStop = true};
}

// Placed 8 below a 24 high box, a label of this height shares its bottom edge: a box at y 56 and
// its label at y 64 both end at 80.
ControlLayout label(std::string_view name, std::string_view caption, int x, int y, int w,
                    platform::Rgb text, double points, Align align) {
  return {.kind = K::Label,
          .name = name,
          .caption = caption,
          .x = x,
          .y = y,
          .width = w,
          .height = 16,
          .text = text,
          .back = kSilver,
          .font = {kGothic, points},
          .align = align};
}

// A radio button made here is off and starts no group, so it joins the group already open in
// creation order.
ControlLayout radio(std::string_view name, std::string_view caption, int x, int y, int w,
                    platform::Rgb text) {
  return {.kind = K::Radio,
          .name = name,
          .caption = caption,
          .x = x,
          .y = y,
          .width = w,
          .height = 16,
          .text = text,
          .back = kSilver,
          .font = {kGothic, 9}};
}

ControlLayout button(std::string_view name, std::string_view caption, int x, int y, int w,
                     double points) {
  return {.kind = K::Button,
          .name = name,
          .caption = caption,
          .x = x,
          .y = y,
          .width = w,
          .height = 32,
          .text = kBlack,
          .back = kSilver,
          .font = {kGothic, points}};
}

// Adjusts a control inside the push_back expression, for the few that differ from their helper's
// defaults. The change works on the local copy, so the callable must take its argument by
// reference; taken by value, its edits would be lost.
template <typename T>
T with(T c, auto change) {
  change(c);
  return c;
}

FormLayout build() {
  FormLayout f{.name = "MAINFORM",
               .caption = "Tavimo3.2",
               .width = 648,
               .height = 511,
               // The whole drawing surface, x 0 to 639 and y 0 to 520, shows under the controls.
               .clientWidth = 640,
               .clientHeight = 521,
               .backColor = 14,
               .foreColor = 0,
               .textColor = 0,
               .fontFace = kGothic,
               .fontPixels = 16};
  auto& c = f.controls;
  // Tab visits the birth year, month and day, then EDIT4 and EDIT5, then BUTTON1, since the other
  // controls made here are not tab stops.
  c.push_back(edit("EDIT1", 400, 56, 56, kNavy));
  c.push_back(edit("EDIT2", 488, 56, 40, kNavy));
  c.push_back(edit("EDIT3", 560, 56, 40, kNavy));
  c.push_back(label("TEXT2", "誕生日", 336, 64, 56, kNavy, 9, Align::Right));
  c.push_back(label("TEXT3", "年", 464, 64, 16, kNavy, 10, Align::Left));
  c.push_back(label("TEXT4", "月", 536, 64, 16, kNavy, 10, Align::Left));
  c.push_back(label("TEXT5", "日", 608, 64, 16, kNavy, 10, Align::Left));
  // Opens the birth year's era group with the Western calendar chosen; RADIO2 to RADIO5 join it.
  c.push_back(with(radio("RADIO1", "西暦", 352, 40, 48, kNavy),
                   [](auto& r) { r.groupStart = true, r.on = true; }));
  c.push_back(radio("RADIO2", "平成", 408, 40, 56, kNavy));
  c.push_back(radio("RADIO3", "昭和", 464, 40, 48, kNavy));
  c.push_back(radio("RADIO4", "大正", 520, 40, 48, kNavy));
  c.push_back(radio("RADIO5", "明治", 576, 40, 56, kNavy));
  // The second group start keeps the two era choices apart. Without it, picking an era for the
  // display year would clear the one for the birth year.
  c.push_back(with(radio("RADIO6", "西暦", 352, 88, 56, kBlue),
                   [](auto& r) { r.groupStart = true, r.on = true; }));
  c.push_back(radio("RADIO7", "平成", 408, 88, 56, kBlue));
  c.push_back(radio("RADIO8", "昭和", 464, 88, 48, kBlue));
  c.push_back(radio("RADIO9", "大正", 520, 88, 48, kBlue));
  c.push_back(radio("RADIO10", "明治", 576, 88, 48, kBlue));
  // The label closes the display year's group, so that group holds RADIO6 to RADIO10 and nothing
  // created later.
  c.push_back(with(label("TEXT1", "表示", 336, 112, 56, kBlue, 9, Align::Right),
                   [](auto& l) { l.groupEnd = true; }));
  c.push_back(edit("EDIT4", 400, 104, 56, kBlue));
  c.push_back(edit("EDIT5", 488, 104, 40, kBlue));
  c.push_back(label("TEXT6", "年", 464, 112, 16, kBlue, 10, Align::Left));
  c.push_back(label("TEXT7", "月", 536, 112, 24, kBlue, 10, Align::Left));
  // Written out in full because label() fixes the height at 16 and offers no bold. Its span, x 8
  // to 320, is also that of the two button rows beneath it.
  c.push_back({.kind = K::Label,
               .name = "TEXT8",
               .caption = "Tavimo",
               .x = 8,
               .y = 8,
               .width = 312,
               .height = 24,
               .text = kBlue,
               .back = kCyan,
               .font = {kGothic, 16, true},
               .align = Align::Center});
  // The buttons sit edge to edge. The upper row runs BUTTON10, BUTTON1, BUTTON5, BUTTON11 with
  // edges at 8, 128, 192, 256 and 320, so widening one overlaps its neighbour.
  c.push_back(with(button("BUTTON1", "表示", 128, 40, 64, 10), [](auto& b) { b.tabStop = true; }));
  c.push_back(button("BUTTON2", "<<前月", 8, 72, 64, 10));
  c.push_back(button("BUTTON3", "翌月>>", 128, 72, 64, 10));
  c.push_back(button("BUTTON4", "終了", 192, 72, 128, 10));
  c.push_back(button("BUTTON5", "クリア", 192, 40, 64, 8));
  c.push_back(button("BUTTON10", "誕生日データ", 8, 40, 120, 10));
  // The name box leaves the Tab order, unlike the date boxes, and opens the input method for
  // Japanese text. It takes at most 20 and does not scroll sideways.
  c.push_back(with(edit("EDIT26", 400, 8, 152, kBlue), [](auto& e) {
    e.tabStop = false, e.inputLimit = 20, e.inputMethodOpen = true, e.scrollsHorizontally = false;
  }));
  c.push_back(button("BUTTON11", "ヘルプ", 256, 40, 64, 9));
  c.push_back(label("TEXT14", "氏名", 352, 16, 40, kBlue, 9, Align::Right));
  // Fills the gap between BUTTON2, which ends at x 72, and BUTTON3, which starts at 128, although
  // it is created last.
  c.push_back(button("BUTTON12", "今月", 72, 72, 56, 9));
  return f;
}

}  // namespace

// Later calls return the same object, built once on first use, so the address stays valid for the
// rest of the run.
const FormLayout& mainForm() {
  static const FormLayout layout = build();
  return layout;
}

}  // namespace tavimo::forms
