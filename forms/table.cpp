/*
 * Turns a form's compact rows into full control layouts, then fills in what the rows do not carry.
 * controls builds the vector; withSpoken and withOpeningFonts each take it by value, change the
 * entries they find by name and return it, so the calls nest as in mainForm. Both need the
 * finished vector, because a name that matches no control throws std::logic_error.
 */
#include "forms/table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/state.h"

namespace tavimo::forms::table {

std::vector<ControlLayout> controls(std::span<const Row> rows, std::string_view face) {
  std::vector<ControlLayout> out;
  out.reserve(rows.size());
  for (const Row& r : rows) {
    const auto has = [&](Flag f) { return (r.flags & f) != 0; };
    // Center wins when a row has both Center and Right, and PageUpKey wins over PageDownKey; with
    // none of them the control is left-aligned and has no key.
    out.push_back({.kind = r.kind,
                   .name = r.name,
                   .caption = r.caption,
                   .x = r.x,
                   .y = r.y,
                   .width = r.width,
                   .height = r.height,
                   .text = r.text,
                   .back = r.back,
                   .font = {face, r.points, has(Bold), has(Italic)},
                   .align = has(Center)  ? Align::Center
                            : has(Right) ? Align::Right
                                         : Align::Left,
                   .tabStop = has(Tab),
                   .groupStart = has(GroupStart),
                   .groupEnd = has(GroupEnd),
                   .on = has(On),
                   .inputLimit = r.inputLimit,
                   .inputMethodOpen = has(Ime),
                   .scrollsHorizontally = !has(NoScroll),
                   .quoteStandIn = has(NoQuote) ? core::kQuoteStandIn : "",
                   .key = has(PageUpKey)     ? ButtonKey::PageUp
                          : has(PageDownKey) ? ButtonKey::PageDown
                                             : ButtonKey::None});
  }
  return out;
}

namespace {

// A linear search, so the first match wins if two controls share a name. The reference points into
// the caller's vector and is good only while that vector neither grows nor goes away.
ControlLayout& controlNamed(std::vector<ControlLayout>& controls, std::string_view name) {
  const auto it = std::find_if(controls.begin(), controls.end(),
                               [name](const ControlLayout& c) { return c.name == name; });
  if (it == controls.end()) throw std::logic_error("no control " + std::string(name));
  return *it;
}

}  // namespace

std::vector<ControlLayout> withSpoken(std::vector<ControlLayout> controls, const Spoken& spoken) {
  for (const SpokenName& n : spoken.names)
    controlNamed(controls, n.control).accessibleName = n.name;
  for (const LabelOf& l : spoken.labels) {
    ControlLayout& label = controlNamed(controls, l.label);
    if (label.kind != ControlKind::Label)
      throw std::logic_error(std::string(l.label) + " is no label");
    // The lookup makes a wrong control name throw; the kind of the control found is not checked.
    label.labelFor = controlNamed(controls, l.control).name;
  }
  for (const GroupName& g : spoken.groups) {
    ControlLayout& first = controlNamed(controls, g.firstButton);
    // In the main form eraButton(6) passes because its row has GroupStart, while eraButton(7)
    // would throw.
    if (first.kind != ControlKind::Radio || !first.groupStart)
      throw std::logic_error(std::string(g.firstButton) + " starts no group");
    first.groupName = g.name;
  }
  for (const ChosenWords& c : spoken.chosen) {
    ControlLayout& button = controlNamed(controls, c.button);
    if (button.kind != ControlKind::Radio)
      throw std::logic_error(std::string(c.button) + " is no radio button");
    button.chosenWords = c.words;
    // The box is optional: an entry without one keeps its words and skips the lookup.
    if (c.withBox.empty()) continue;
    const ControlLayout& box = controlNamed(controls, c.withBox);
    if (box.kind != ControlKind::Edit)
      throw std::logic_error(std::string(c.withBox) + " is no box");
    button.chosenWithBox = box.name;
  }
  return controls;
}

std::vector<ControlLayout> withOpeningFonts(std::vector<ControlLayout> controls,
                                            std::span<const OpeningSetting> opening) {
  // Plain assignment in list order lets the last size stand: 18 and then 14 for one control leaves
  // 14.
  for (const OpeningSetting& o : opening)
    controlNamed(controls, o.control).font.openingPixels = o.fontPixels;
  return controls;
}

}  // namespace tavimo::forms::table
