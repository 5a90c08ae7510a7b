// The data file's load and save when one field is long (1, 4 and 12 MB), on a file in memory
// where it can be had (tmpfs, whose flush to the disk costs nothing), each against what it
// cannot do without in the same run: the file's bytes read whole through the same files seam,
// the long field decoded from code page 932 once, and the same bytes written by the same save
// flow. Divided by its size, a figure that grows no faster than the file stays level.
//
//   tavimo-records-bench [benchmark options]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix/posix_files.h"
#include "platform/save/replace_file.h"
#include "platform/text/cp932.h"
#include "records/data_file.h"
#include "records/record_file.h"

namespace {

using namespace tavimo;
namespace fs = std::filesystem;

constexpr std::int64_t kMiB = 1 << 20;

// A name of full-width and half-width characters, as a long pasted text might be: 山田　太郎
// ﾔﾏﾀﾞ taro, repeated to `bytes` bytes of code page 932.
std::string longName(std::int64_t bytes) {
  const std::string piece = "山田　太郎ﾔﾏﾀﾞ taro ";
  const auto pieceBytes = static_cast<std::int64_t>(platform::cp932::encode(piece)->size());
  std::string out;
  for (std::int64_t n = 0; n + pieceBytes <= bytes; n += pieceBytes) out += piece;
  return out;
}

// A folder of its own for each benchmark, in memory where it can be: the state folder (the
// save's notes) goes there too, so nothing of the user's is touched.
class BenchFolder {
 public:
  BenchFolder() {
    const fs::path base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "tavimo-records-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    ::setenv("XDG_STATE_HOME", (path_ / "state").c_str(), 1);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string dataFile() const { return (path_ / "tavimo.dat").string(); }

 private:
  fs::path path_;
};

// The ten records with a long name in the first, written to the folder's data file.
struct LongFieldFile {
  explicit LongFieldFile(std::int64_t bytes) {
    records[0] = {longName(bytes), "1985", "3", "15"};
    records[9] = {"鈴木", "1990", "5", "1"};
    contents = records::formatDataFile(records);
    std::ofstream(folder.dataFile(), std::ios::binary) << contents;
  }
  BenchFolder folder;
  core::RecordStore records;
  std::string contents;
};

void countBytes(benchmark::State& state, const LongFieldFile& file) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(file.contents.size()));
  state.counters["file_bytes"] = static_cast<double>(file.contents.size());
}

// The load as the data form's opening does it.
void BM_LoadLongField(benchmark::State& state) {
  const LongFieldFile file(state.range(0) * kMiB);
  platform::PosixFiles files;
  records::LoadedRecords loaded;
  loaded.dataFilePath = file.folder.dataFile();
  for (auto _ : state) {
    records::loadAllRecords(loaded, files);
    benchmark::DoNotOptimize(loaded.records[0].name.data());
  }
  if (loaded.records != file.records) state.SkipWithError("the load read other records");
  countBytes(state, file);
}

// The load's floor: the file's bytes read whole through the same seam.
void BM_ReadWhole(benchmark::State& state) {
  const LongFieldFile file(state.range(0) * kMiB);
  platform::PosixFiles files;
  for (auto _ : state) {
    std::string data;
    files.readChunks(file.folder.dataFile(), [&](std::string_view piece) {
      data.append(piece);
      return true;
    });
    benchmark::DoNotOptimize(data.data());
  }
  countBytes(state, file);
}

// What any load of the field does once: its bytes decoded from code page 932.
void BM_DecodeLongField(benchmark::State& state) {
  const LongFieldFile file(state.range(0) * kMiB);
  const std::string bytes = *platform::cp932::encode(file.records[0].name);
  for (auto _ : state) benchmark::DoNotOptimize(platform::cp932::decode(bytes).data());
  countBytes(state, file);
}

// The save after the user changed a short field of another record: the long field is written
// back in its loaded bytes.
void BM_SaveLongField(benchmark::State& state) {
  const LongFieldFile file(state.range(0) * kMiB);
  platform::PosixFiles files;
  records::LoadedRecords loaded;
  loaded.dataFilePath = file.folder.dataFile();
  records::loadAllRecords(loaded, files);
  bool odd = false;
  for (auto _ : state) {
    loaded.records[9].day = (odd = !odd) ? "2" : "1";
    records::saveAllRecords(loaded, files);
  }
  if (loaded.records[0] != file.records[0]) state.SkipWithError("the save changed the long field");
  countBytes(state, file);
}

// The save's floor: the same bytes written by the same save flow (a new file, flushed, renamed
// over the old one).
void BM_WriteWhole(benchmark::State& state) {
  const LongFieldFile file(state.range(0) * kMiB);
  platform::PosixFiles files;
  for (auto _ : state) platform::replaceFile(files, file.folder.dataFile(), file.contents);
  countBytes(state, file);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("MiB")->Arg(1)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadLongField)->Apply(sizes);
BENCHMARK(BM_ReadWhole)->Apply(sizes);
BENCHMARK(BM_DecodeLongField)->Apply(sizes);
BENCHMARK(BM_SaveLongField)->Apply(sizes);
BENCHMARK(BM_WriteWhole)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
