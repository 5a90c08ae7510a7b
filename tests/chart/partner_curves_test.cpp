#include "chart/partner_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "chart/chart.h"
#include "chart/read_chart_inputs.h"
#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

// A chart of June 2024 for a birth date, the state as the main loop leaves it.
std::vector<DrawOp> chartOf(const BirthDate& birth, const PartnerOverlay* partner) {
  testing::FakeForm form = mainFormWith(std::to_string(birth.year), std::to_string(birth.month),
                                        std::to_string(birth.day), "2024", "6", "花子");
  testing::FakeSystem system;
  system.date = "2024/06/10";
  core::State s;
  s.birthYear = float(birth.year);
  s.birthMonth = float(birth.month);
  s.birthDay = float(birth.day);
  s.displayYear = 2024;
  s.displayMonth = 6;
  drawChart(s, readChartInputs(form), form.surface(), system, partner);
  return form.recorder().ops;
}

auto key(const DrawOp& op) {
  return std::tie(op.op, op.x1, op.y1, op.x2, op.y2, op.color, op.filled, op.size, op.column,
                  op.row, op.text);
}

const BirthDate kPerson{1985, 3, 15}, kPartner{1992, 1, 1};

TEST(PartnerCurves, TheRestOfTheChartIsTheChartWithoutThem) {
  const PartnerOverlay partner{kPartner, "山田"};
  const auto plain = chartOf(kPerson, nullptr);
  const auto overlaid = chartOf(kPerson, &partner);
  // The overlay is one block right after the person's curve loop, before the row headers.
  const std::size_t header =
      firstIndex(plain, [](const DrawOp& op) { return op.op == "text" && op.text == "日付"; });
  const std::size_t start = header - 1;  // the row headers' font size comes first
  ASSERT_EQ(plain[start].op, "font");
  ASSERT_GT(overlaid.size(), plain.size());
  const std::size_t added = overlaid.size() - plain.size();
  for (std::size_t i = 0; i < start; ++i) ASSERT_EQ(key(overlaid[i]), key(plain[i])) << i;
  for (std::size_t i = start; i < plain.size(); ++i)
    ASSERT_EQ(key(overlaid[i + added]), key(plain[i])) << i;
  for (std::size_t i = start; i < start + added; ++i) {
    const DrawOp& op = overlaid[i];
    EXPECT_TRUE(op.op == "point" || op.op == "text") << op.op;
    if (op.op == "point") {
      EXPECT_NE(std::find(kPartnerCurveColors.begin(), kPartnerCurveColors.end(), op.color),
                kPartnerCurveColors.end());
    }
  }
}

// The partner's curves are the ones the partner's own chart draws, on every other step: the same
// loop, the same single-precision values, only the colours and the thinning differ.
TEST(PartnerCurves, AreThePartnersOwnCurvesOnEveryOtherStep) {
  const PartnerOverlay partner{kPartner, ""};
  const auto overlaid = chartOf(kPerson, &partner);
  const auto own = chartOf(kPartner, nullptr);  // the partner's chart of the same month

  // The person's own chart draws physical on every step, sensitivity on steps 0-3 of every six
  // and intellectual on steps 0-4: index them by step.
  const std::array<std::vector<int>, 3> ownStepsOf{
      {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}}};
  const std::array<int, 3> ownColors{5, 9, 3};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto mine = pointsOf(own, ownColors[k]);
    auto theirs = pointsOf(overlaid, kPartnerCurveColors[k]);
    theirs.resize(theirs.size() - 6);  // the legend's sample of six points
    // 499 steps in June: the overlay draws steps 0, 2, ... 498.
    ASSERT_EQ(theirs.size(), 250u);
    std::size_t ownIndex = 0, compared = 0;
    for (int step = 0; step < 499; ++step) {
      const bool ownDrawn =
          std::find(ownStepsOf[k].begin(), ownStepsOf[k].end(), step % 6) != ownStepsOf[k].end();
      if (ownDrawn && step % 2 == 0) {
        const DrawOp& a = mine[ownIndex];
        const DrawOp& b = theirs[std::size_t(step / 2)];
        EXPECT_EQ(std::tie(a.x1, a.y1), std::tie(b.x1, b.y1)) << "step " << step;
        ++compared;
      }
      ownIndex += ownDrawn;
    }
    EXPECT_EQ(ownIndex, mine.size());
    EXPECT_GT(compared, 80u);
  }
}

TEST(PartnerCurves, LegendLineNamesThePartner) {
  auto legendOf = [](const PartnerOverlay& partner) {
    const auto ops = chartOf(kPerson, &partner);
    const std::size_t i = firstIndex(
        ops, [](const DrawOp& op) { return op.op == "text" && op.text.starts_with("相手"); });
    return i < ops.size() ? ops[i] : DrawOp{};
  };
  const DrawOp named = legendOf({kPartner, "山田"});
  EXPECT_EQ(named.text, "相手 山田 (1992/01/01 生)");
  EXPECT_EQ(named.size, 16);
  EXPECT_EQ(legendOf({{2000, 2, 29}, ""}).text, "相手 (2000/02/29 生)");
}

TEST(PartnerCurves, CountFromThePartnersSerialDay) {
  core::State s;
  s.displayWholeYearDays = 738885;  // 1 June 2024 is the serial day 739038
  s.displayMonthDays = 152;
  EXPECT_EQ(partnerMonthStartCount(s, {1985, 3, 15}), 14323);  // the curves' worked example
  EXPECT_EQ(partnerMonthStartCount(s, {2024, 6, 1}), 0);
  EXPECT_EQ(partnerMonthStartCount(s, {2024, 6, 11}), -10);  // born later: counted backwards
}

}  // namespace
}  // namespace tavimo::chart::test
