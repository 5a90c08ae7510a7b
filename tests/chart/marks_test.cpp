/*
 * Checks which marks drawMarks makes for one step, given its x and the levels of the three curves.
 * marksDrawn records the operations and turns each into a short name from its shape, place and
 * colour, and the names are compared as sorted lists with the expected ones. Drawing order is
 * therefore not checked, but the number of times a mark is drawn is. A smaller level is higher on
 * the chart, and 183 is the level of the zero line.
 */
#include "chart/marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chart_fixture.h"

namespace tavimo::chart::test {
namespace {

// The colour of each category row's label, underscores and marks.
constexpr std::array<int, 15> kRowColors{5, 9, 7, 3, 5, 7, 3, 9, 7, 3, 9, 5, 3, 5, 7};

// Names each recorded mark "stroke k", "box k" (from X - 7), "narrow k" (from X - 6) or
// "gamble" (row 2's own stroke); anything else, or a wrong colour, shows up as "odd ...".
std::vector<std::string> marksDrawn(float x, float p, float s, float i) {
  testing::RecordingSurface surface;
  drawMarks(surface, x, p, s, i);
  const double X = x;
  std::vector<std::string> names;
  for (const DrawOp& op : surface.ops) {
    // Row k covers y from 225 + 16 * k to 13 below that, so row 7 runs from 337 to 350. Only a
    // mark with exactly this height counts as a band.
    const int row = int((op.y1 - 225) / 16);
    const bool band = op.y1 == 225 + 16 * row && op.y2 == op.y1 + 13;
    std::string name = "odd " + op.op;
    // Row 2's stroke runs upwards from 271 to 257 and stands 2 left of x, so it fails the band
    // test and is matched on its own, colour included.
    if (op.op == "line" && op.x1 == X - 2 && op.x2 == X - 2 && op.y1 == 271 && op.y2 == 257)
      name = op.color == 7 ? "gamble" : name;
    else if (op.op == "line" && band && op.x1 == X && op.x2 == X)
      name = "stroke " + std::to_string(row);
    else if (op.op == "box" && band && op.filled && op.x2 == X + 6 && op.x1 == X - 7)
      name = "box " + std::to_string(row);
    else if (op.op == "box" && band && op.filled && op.x2 == X + 6 && op.x1 == X - 6)
      name = "narrow " + std::to_string(row);
    // Marks already named odd are left alone, and gamble had its colour checked above.
    if (name != "gamble" && name.rfind("odd", 0) != 0 && op.color != kRowColors[row])
      name = "odd colour " + name;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

struct MarkCase {
  const char* what;
  float x, p, s, i;
  std::vector<std::string> marks;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
  *out << c.what;
}

class ChartMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ChartMarks, DrawsTheMarksWhoseConditionsHold) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(marksDrawn(c.x, c.p, c.s, c.i), sorted(c.marks));
}

const std::vector<std::string> kAllCritical{"box 7",     "stroke 7",  "box 8",     "narrow 9",
                                            "narrow 10", "narrow 11", "narrow 11", "box 12",
                                            "box 13",    "box 13",    "box 14"};
// Row 2 is absent: its stroke needs all three levels at 167 or less, and 168 on one curve is
// enough to lose it.
const std::vector<std::string> kAllUp{"stroke 0", "stroke 1", "stroke 3",
                                      "stroke 4", "stroke 5", "stroke 6"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartMarks,
    ::testing::Values(
        MarkCase{"all three critical", 300.48f, 183, 183, 183, kAllCritical},
        MarkCase{"all three critical at the last box column", 620, 183, 183, 183, kAllCritical},
        MarkCase{"past x 620 strokes only", 620.32f, 183, 183, 183, {"stroke 7"}},
        MarkCase{"all up", 200, 170, 170, 170, kAllUp},
        MarkCase{"all high", 200, 167, 167, 167, plus(kAllUp, {"gamble"})},
        MarkCase{"two high one just short", 200, 167, 167, 168, kAllUp},
        MarkCase{"P I up, S at 181", 200, 170, 181, 170, {"stroke 5"}},
        MarkCase{"P I up, S at 182", 200, 170, 182, 170, {"stroke 5"}},
        MarkCase{"P I up, S critical", 200, 170, 183, 170, {"stroke 5", "narrow 10"}},
        MarkCase{"P S up, I at 181", 200, 170, 170, 181, {}},
        MarkCase{"up up down", 200, 170, 170, 190, {"stroke 0"}},
        MarkCase{"down up down", 200, 190, 170, 190, {"stroke 1"}},
        MarkCase{"down down up", 200, 190, 190, 170, {"stroke 3"}},
        MarkCase{"up down down", 200, 170, 190, 190, {"stroke 4"}},
        MarkCase{"down up up", 200, 190, 170, 170, {"stroke 6"}},
        MarkCase{"none up", 200, 181, 190, 203, {"stroke 7"}},
        MarkCase{"P critical alone", 200, 183, 190, 190, {"box 8", "stroke 7"}},
        MarkCase{"P up, S I critical",
                 200,
                 170,
                 183,
                 183,
                 {"stroke 4", "narrow 9", "narrow 10", "narrow 11", "box 12"}},
        MarkCase{"P S critical, I down",
                 200,
                 183,
                 183,
                 190,
                 {"stroke 7", "box 8", "narrow 10", "box 13"}},
        MarkCase{"P I critical, S down",
                 200,
                 183,
                 190,
                 183,
                 {"stroke 7", "box 8", "narrow 9", "narrow 11"}},
        MarkCase{"P S critical, I at 181", 200, 183, 183, 181, {"stroke 7", "box 8", "narrow 10"}}),
    [](const ::testing::TestParamInfo<MarkCase>& param) {
      // Commas and spaces are not allowed in these test names, so each becomes an underscore; two
      // descriptions differing only in punctuation would clash.
      std::string name = param.param.what;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

}  // namespace
}  // namespace tavimo::chart::test
