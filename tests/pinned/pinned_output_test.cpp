// The program's output pinned down: the drawing logs and pixels of the pinned charts and the bytes
// of a saved data file, compared with the files checked in beside this test. A change of structure
// must leave every one of them as it is.
//
// After a change that is meant to alter what is drawn or saved, write the files anew with
//   TAVIMO_UPDATE_PINNED=1 build/tests/tavimo_pinned_tests
// and read the difference in `git diff` before committing it.

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "pinned/pinned_charts.h"
#include "records/data_file.h"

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

// The digest pinned for a chart: its line "name digest" in the file, or the file's one line when
// that holds the digest alone; empty when there is none.
std::string pinnedDigest(const std::string& file, const std::string& name) {
  std::ifstream in(kExpected / file);
  for (std::string line; std::getline(in, line);) {
    if (line.find(' ') == std::string::npos) return line;
    if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
  }
  return "";
}

// Compares a chart's pixels with their pinned digest. On a mismatch the picture drawn is written
// as a PNG into the build's test folder, so that a person can look at it, and its path is in the
// failure; the pinned files stay as they are.
void expectPinnedPixels(const std::string& file, const std::string& name,
                        const platform::qt::QtForm& chart) {
  if (std::getenv("TAVIMO_UPDATE_PINNED")) return;  // expectPinned writes the file
  const std::string expected = pinnedDigest(file, name);
  const std::string actual = pixelDigest(chart.raster());
  if (actual == expected) return;
  const auto got = std::filesystem::path(TAVIMO_TEST_OUTPUT_DIR) / "pinned" / (name + ".png");
  std::filesystem::create_directories(got.parent_path());
  const bool written = chart.picture().save(QString::fromStdString(got.string()), "PNG");
  ADD_FAILURE() << "the pixels of " << name << " differ from " << (kExpected / file) << ": digest "
                << actual << ", pinned " << expected << "; "
                << (written ? "the chart drawn is " : "cannot write the chart drawn to ") << got;
}

using PinnedOutput = PinnedChartTest;

TEST_F(PinnedOutput, ChartsOfTheChartTool) {
  std::string digests;
  for (const auto& chart : kPinnedCharts) {
    SCOPED_TRACE(chart.name);
    const auto& drawn = draw(chart);
    expectPinnedPixels("chart_pixels.txt", chart.name, drawn);
    digests += std::string(chart.name) + " " + pixelDigest(drawn.raster()) + "\n";
    closeChart();
    expectPinned(std::string(chart.name) + ".jsonl", opsText);
  }
  expectPinned("chart_pixels.txt", digests);
}

TEST_F(PinnedOutput, AChartOfDatesEnteredInEras) {
  drawTheEraChart();
  std::string lines;
  for (const auto& l : log.lines()) lines += l + "\n";
  expectPinned("era_dates.jsonl", lines);
  expectPinnedPixels("era_dates_pixels.txt", "era_dates", *form);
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
