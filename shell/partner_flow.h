#pragma once
// 相性を見る from the chart's menu: the two-people dialog over the kept records, and the partner's
// curves it leaves over the chart.

#include "shell/program.h"

namespace tavimo::shell {

// The birth date of a drawn chart's person (Western, as the checks accepted it).
chart::BirthDate personOf(const core::State& s);

// The text 表示 shows for a chosen partner: who, the four percents, and what they mean.
std::string compatibilityText(const chart::PartnerOverlay& partner, const chart::Compatibility& c);

// The dialog over the records as the data file holds them now (the empty ones left out); what the
// user leaves chosen with the check box on becomes the partner, and the chart is drawn again when
// that changed. Before the first chart it says to draw one.
void choosePartner(Program& p);

// The partner's curves for the chart about to be drawn from the state's birth date: none when no
// partner is chosen, or when the chart is of another birth date (which drops the partner).
const chart::PartnerOverlay* partnerForChart(Program& p);

// PICTURE_PARTNER, and the day tip on the main form's surface.
void registerPartnerHandlers(Program& p);

}  // namespace tavimo::shell
