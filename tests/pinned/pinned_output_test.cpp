// The program's output pinned down: the drawing logs of a table of charts and the bytes of a
// saved data file, compared with the files checked in beside this test. A change of structure
// must leave every one of them as it is.
//
// After a change that is meant to alter what is drawn or saved, write the files anew with
//   TAVIMO_UPDATE_PINNED=1 build/tests/tavimo_pinned_tests
// and read the difference in `git diff` before committing it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "chart_tool/chart_tool.h"
#include "records/data_file.h"
#include "shell/main_form_fixture.h"

namespace tavimo::testing {
namespace {

const std::filesystem::path kExpected =
    std::filesystem::path(TAVIMO_SOURCE_DIR) / "tests/pinned/expected";

// Compares with the checked-in file, or writes it when asked to.
void expectPinned(const std::string& name, const std::string& actual) {
  const auto path = kExpected / name;
  if (std::getenv("TAVIMO_UPDATE_PINNED")) {
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "written: " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no pinned file " << path;
  const std::string expected{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(actual.size(), expected.size()) << name;
  // The first line that differs, rather than two huge texts.
  std::istringstream a(actual), e(expected);
  std::string lineA, lineE;
  for (int line = 1; std::getline(e, lineE); ++line) {
    std::getline(a, lineA);
    ASSERT_EQ(lineA, lineE) << name << ", line " << line;
  }
  EXPECT_EQ(actual, expected) << name;
}

// A 64-bit FNV-1a digest of a drawing surface's pixels, as hex.
std::string pixelDigest(const platform::Raster& raster) {
  std::uint64_t h = 0xcbf29ce484222325u;
  const std::size_t n = static_cast<std::size_t>(raster.width()) * raster.height();
  for (std::size_t i = 0; i < n; ++i) {
    h ^= raster.data()[i];
    h *= 0x100000001b3u;
  }
  std::ostringstream out;
  out << std::hex << h;
  return out.str();
}

struct ChartCase {
  const char* name;
  std::vector<std::string> args;
};

const ChartCase kCharts[] = {
    {"ordinary_month", {"--birth", "1990-05-15", "--month", "2024-06", "--today", "2024-06-10"}},
    {"birthday",
     {"--birth", "1985-03-15", "--month", "2024-03", "--today", "2024-03-15", "--name", "山田"}},
    // The month of the most drawing operations among 31-day months from 1985 on.
    {"busiest_month", {"--birth", "1985-03-15", "--month", "2043-05", "--today", "2043-05-15"}},
    {"leap_february",
     {"--birth", "2000-02-29", "--month", "2024-02", "--today", "2024-02-29", "--name", "閏"}},
    {"birth_month", {"--birth", "2024-05-10", "--month", "2024-05", "--today", "2024-05-20"}},
    {"today_outside_the_month",
     {"--birth", "1960-12-31", "--month", "1999-12", "--today", "2024-03-10"}},
};

class PinnedOutput : public MainFormTest {
 protected:
  platform::qt::QtFormRuntime toolRuntime;
  FakeFiles toolFiles;
};

TEST_F(PinnedOutput, ChartsOfTheChartTool) {
  std::string digests;
  for (const auto& c : kCharts) {
    SCOPED_TRACE(c.name);
    auto args = c.args;
    args.insert(args.end(), {"--ops", "-"});
    const auto parsed = chart_tool::parseChartToolArgs(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::ostringstream out, err;
    ASSERT_EQ(chart_tool::runChartTool(toolRuntime, system, toolFiles, *parsed.options, out, err),
              0)
        << err.str();
    digests +=
        std::string(c.name) + " " + pixelDigest(toolRuntime.qtForm("MAINFORM")->raster()) + "\n";
    toolRuntime.closeForm(*toolRuntime.findForm("MAINFORM"));
    expectPinned(std::string(c.name) + ".jsonl", out.str());
  }
  expectPinned("chart_pixels.txt", digests);
}

TEST_F(PinnedOutput, AChartOfDatesEnteredInEras) {
  drawTheEraChart();
  std::string lines;
  for (const auto& l : log.lines()) lines += l + "\n";
  expectPinned("era_dates.jsonl", lines);
  expectPinned("era_dates_pixels.txt", pixelDigest(form->raster()) + "\n");
}

TEST(PinnedDataFile, ASavedFile) {
  core::RecordStore records;
  records[0] = {"山田　太郎", "1985", "3", "15"};
  records[1] = {"ｽｽﾞｷ", "1990", "05", "01"};
  records[4] = {" 空白, と: ", "", "12", ""};
  records[5] = {"O\"Brien", "2000", "2", "29"};
  records[9] = {"①髙～", "1960", "1", "1"};
  expectPinned("saved.dat", records::formatDataFile(records));
}

}  // namespace
}  // namespace tavimo::testing
