// The load on a real 1 GB file whose ten records come first: it reads only what they need.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/posix/posix_files.h"
#include "records/data_file.h"
#include "records/record_file.h"
#include "support/temp_folder.h"

namespace tavimo::records {
namespace {

namespace fs = std::filesystem;

long peakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(LargeDataFile, A1GBFileLoadsWithoutReadingItWhole) {
  const fs::path folder = testing::makeTempFolder("large");
  ASSERT_FALSE(folder.empty());
  LoadedRecords state;
  state.dataFilePath = (folder / "tavimo.dat").string();
  core::RecordStore records;
  records[0] = {"山田", "1985", "3", "15"};
  std::ofstream(state.dataFilePath, std::ios::binary) << formatDataFile(records);
  // The rest is a hole of zero bytes: 1 GB long, no room on the disk.
  fs::resize_file(state.dataFilePath, std::uintmax_t{1} << 30);

  const long before = peakKilobytes();
  platform::PosixFiles files;
  loadAllRecords(state, files);
  const long grown = peakKilobytes() - before;
  fs::remove_all(folder);

  EXPECT_EQ(state.records, records);
  // Read whole, the file would have taken 1 GB of memory; the first piece is 64 KiB.
  EXPECT_LT(grown, 64 * 1024) << grown << " KiB more at the peak";
}

}  // namespace
}  // namespace tavimo::records
