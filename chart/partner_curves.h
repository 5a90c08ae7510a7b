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
// The partner's curves are beads of 2 x 2 pixels on every fourth step of the curve loop (about
// four pixels apart): neither the person's solid nor dashed lines of one pixel.
inline constexpr int kPartnerStepsPerBead = 4;

// Where the legend line's "相手 NAME (YYYY/MM/DD 生)" starts, after the four percents.
inline constexpr int kLegendTextX = 321;
// The legend line's room for the partner's name, in half-width columns of its 16 px font (8 px
// each, a full-width character two): the 39 whole columns from kLegendTextX to the picture's right
// edge at 640, less the 21 of "相手 " and " (YYYY/MM/DD 生)" around the name. A name the data
// form keeps (14 bytes of code page 932) always fits.
inline constexpr int kLegendNameColumns = (640 - kLegendTextX) / 8 - 21;
static_assert(kLegendNameColumns >= 14);

// Days from the partner's birth date to the first day of the displayed month, as monthStartCount
// counts the person's: (display whole-year days + display month days + 1) - the birth serial day.
// Reads the display serial days, so it is taken while the month tables are filled.
float partnerMonthStartCount(const core::State& s, const BirthDate& partner);

// The partner's three beads on every fourth step of the curve loop (the steps 0, 4, 8...), each
// rhythm in its partner colour, then the legend line under the person's legend: for each rhythm
// its letter, a sample of its beads and the two people's compatibility ("P ▪▪▪ 78%"), then
// "総合 43%", then "相手 NAME (1992/01/01 生)", so that every picture of the chart keeps the
// figures the dialog shows. Reads monthLength and the birth date; draws in font size 16, as the
// frame left it.
void drawPartnerCurves(const core::State& s, const PartnerOverlay& partner,
                       platform::Surface& surface);

// The chart's person's birth date, from the state the checks left (Western).
BirthDate personOfState(const core::State& s);

}  // namespace tavimo::chart
