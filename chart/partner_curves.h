#pragma once
// A second person's three curves over the chart: the curve loop run again for the partner's own
// count of days, after the person's curves, with no marks (the marks and the day rows stay the
// person's). Drawn only when a partner is chosen: a chart without one is not touched.

#include <string>

#include "chart/compatibility.h"
#include "core/state.h"
#include "platform/surface.h"

namespace tavimo::chart {

struct PartnerOverlay {
  BirthDate birth;
  std::string name;  // UTF-8, may be empty
  friend bool operator==(const PartnerOverlay&, const PartnerOverlay&) = default;
};

// The partner's colours: the darker shade of each rhythm's own (maroon, green, navy).
inline constexpr std::array<int, 3> kPartnerCurveColors{4, 8, 2};

// The legend line's room for the partner's name, in half-width columns of its 16 px font (8 px
// each, a full-width character two): 62 columns from x = 137 to the picture's right edge at 640,
// less the 21 of "相手 " and " (YYYY/MM/DD 生)" around the name.
inline constexpr int kLegendNameColumns = 41;

// Days from the partner's birth date to the first day of the displayed month, as monthStartCount
// counts the person's: (display whole-year days + display month days + 1) - the birth serial day.
// Reads the display serial days, so it is taken while the month tables are filled.
float partnerMonthStartCount(const core::State& s, const BirthDate& partner);

// The partner's three points on every other step of the curve loop (the steps 0, 2, 4...), each
// rhythm in its partner colour, then the legend line "相手 NAME" with a sample of the three colours
// under the person's legend. Reads monthLength; draws in font size 16, as the frame left it.
void drawPartnerCurves(const core::State& s, const PartnerOverlay& partner,
                       platform::Surface& surface);

}  // namespace tavimo::chart
