#include "forms/table.h"

#include "core/state.h"

namespace tavimo::forms::table {

std::vector<ControlLayout> controls(std::span<const Row> rows, std::string_view face) {
  std::vector<ControlLayout> out;
  out.reserve(rows.size());
  for (const Row& r : rows) {
    const auto has = [&](Flag f) { return (r.flags & f) != 0; };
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

}  // namespace tavimo::forms::table
