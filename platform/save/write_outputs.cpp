/*
 * Takes the list of outputs through four passes: choose each way, stage the regular files, write
 * what cannot be undone, commit the staged files. The ways, the staged files and the index in
 * OutputFailed all go by the output's place in that list. An exception from any pass after the
 * first unwinds through StagedFiles, whose destructor discards what was staged.
 */
#include "platform/save/write_outputs.h"

#include <optional>

#include "platform/save/replace_file.h"

namespace tavimo::platform {

namespace {

// The files staged so far, removed unless they were put in place.
class StagedFiles {
 public:
  explicit StagedFiles(Files& files) : files_(files) {}
  // Runs after a full commit too, so discardReplacement is also handed entries that
  // commitReplacement has already dealt with.
  ~StagedFiles() {
    for (auto& file : list)
      if (file) discardReplacement(files_, *file);
  }
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  std::vector<std::optional<StagedReplacement>> list;  // by the outputs' order

 private:
  Files& files_;
};

// Runs one step of output `index`, any failure of it reported as that output's.
template <typename Step>
void asOutput(std::size_t index, Step step) {
  // Only RuntimeError gains an index; other exceptions, such as std::bad_alloc, pass through
  // unchanged.
  try {
    step();
  } catch (const RuntimeError& e) {
    throw OutputFailed(index, e.what());
  }
}

}  // namespace

void writeOutputsTogether(Files& files, Outputs& outputs, const std::vector<PendingOutput>& all) {
  std::vector<OutputWay> ways(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    asOutput(i, [&] { ways[i] = chooseOutputWay(all[i].path, outputs); });
    if (ways[i] == OutputWay::RefuseDanglingLink)
      throw OutputFailed(i, "a symbolic link to no file");
    if (ways[i] == OutputWay::RefuseFolder) throw OutputFailed(i, "a folder");
  }

  StagedFiles staged(files);
  // Slots of outputs that are not staged stay empty, and the commit pass and the destructor skip
  // them.
  staged.list.resize(all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    if (ways[i] == OutputWay::Replace)
      asOutput(i, [&] { staged.list[i] = stageReplacement(files, all[i].path, all[i].bytes); });

  for (std::size_t i = 0; i < all.size(); ++i) {
    if (ways[i] == OutputWay::InPlace)
      asOutput(i, [&] { outputs.writeInPlace(all[i].path, all[i].bytes); });
    else if (ways[i] == OutputWay::StandardOutput)
      asOutput(i, [&] { outputs.writeStandardOutput(all[i].bytes); });
  }

  for (std::size_t i = 0; i < all.size(); ++i)
    if (staged.list[i])
      asOutput(i, [&] { commitReplacement(files, *staged.list[i], all[i].bytes); });
}

}  // namespace tavimo::platform
