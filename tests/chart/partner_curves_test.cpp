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

std::vector<DrawOp> beadsOf(const std::vector<DrawOp>& ops, int color) {
  std::vector<DrawOp> found;
  for (const DrawOp& op : ops)
    if (op.op == "box" && op.color == color) found.push_back(op);
  return found;
}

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
    EXPECT_TRUE(op.op == "box" || op.op == "text") << op.op;
    if (op.op == "box") {
      EXPECT_NE(std::find(kPartnerCurveColors.begin(), kPartnerCurveColors.end(), op.color),
                kPartnerCurveColors.end());
      // A bead: filled, 2 x 2 pixels once rounded.
      EXPECT_TRUE(op.filled);
      EXPECT_EQ(op.x2 - op.x1, 1);
      EXPECT_EQ(op.y2 - op.y1, 1);
    }
  }
}

// The partner's curves are the ones the partner's own chart draws, a bead on every fourth step:
// the same loop, the same single-precision values, only the colours and the thinning differ.
TEST(PartnerCurves, AreThePartnersOwnCurvesABeadOnEveryFourthStep) {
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
    auto theirs = beadsOf(overlaid, kPartnerCurveColors[k]);
    theirs.resize(theirs.size() - 3);  // the legend's sample of three beads
    // 499 steps in June: the overlay draws steps 0, 4, ... 496.
    ASSERT_EQ(theirs.size(), 125u);
    std::size_t ownIndex = 0, compared = 0;
    for (int step = 0; step < 499; ++step) {
      const bool ownDrawn =
          std::find(ownStepsOf[k].begin(), ownStepsOf[k].end(), step % 6) != ownStepsOf[k].end();
      if (ownDrawn && step % 4 == 0) {
        const DrawOp& a = mine[ownIndex];
        const DrawOp& b = theirs[std::size_t(step / 4)];
        EXPECT_EQ(std::tie(a.x1, a.y1), std::tie(b.x1, b.y1)) << "step " << step;
        ++compared;
      }
      ownIndex += ownDrawn;
    }
    EXPECT_EQ(ownIndex, mine.size());
    EXPECT_GT(compared, 40u);
  }
}

// The legend line's texts, left to right, with where each starts.
std::vector<std::pair<double, std::string>> legendOf(const PartnerOverlay& partner,
                                                     const BirthDate& person = kPerson) {
  std::vector<std::pair<double, std::string>> texts;
  for (const DrawOp& op : chartOf(person, &partner))
    if (op.op == "text" && op.y1 == 480) {
      EXPECT_EQ(op.size, 16) << op.text;
      texts.emplace_back(op.x1, op.text);
    }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Half-width cells of a text at size 16 (8 pixels each): two for a character outside ASCII.
double widthOf(const std::string& text) {
  double cells = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cells += c < 0x80 ? 1 : 2;
    i += length;
  }
  return 8 * cells;
}

TEST(PartnerCurves, TheLegendLineNamesThePartnerAndKeepsTheFourPercents) {
  // 1985/03/15 and 1990/05/01, 1873 days apart: the dialog's 身体 4% 感情 89% 知性 52% 総合 48%.
  using Legend = std::vector<std::pair<double, std::string>>;
  EXPECT_EQ(legendOf({{1990, 5, 1}, "山田"}), (Legend{{17, "P"},
                                                      {43, "4%"},
                                                      {89, "S"},
                                                      {115, "89%"},
                                                      {161, "I"},
                                                      {187, "52%"},
                                                      {233, "総合 48%"},
                                                      {321, "相手 山田 (1990/05/01 生)"}}));
  EXPECT_EQ(legendOf({{2000, 2, 29}, ""}).back().second, "相手 (2000/02/29 生)");

  // In step on every rhythm: three-digit percents. With the longest name the data form keeps
  // (14 bytes, seven full-width characters) no text runs into the next or past the picture.
  const Legend widest = legendOf({kPerson, "山田山田山田山"});
  ASSERT_EQ(widest.size(), 8u);
  EXPECT_EQ(widest[1].second, "100%");
  EXPECT_EQ(widest[6].second, "総合 100%");
  for (std::size_t i = 0; i + 1 < widest.size(); ++i)
    EXPECT_LT(widest[i].first + widthOf(widest[i].second), widest[i + 1].first) << widest[i].second;
  EXPECT_LE(widest.back().first + widthOf(widest.back().second), 640);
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
