// The load and the save of the data file.

#include "records/record_file.h"

#include "platform/errors.h"
#include "records/data_file.h"

namespace tavimo::records {

void loadAllRecords(shell::State& state, platform::Files& files) {
  const auto records = parseDataFile(files.readAll(state.dataFilePath));
  if (!records)
    throw platform::RuntimeError("the data file " + state.dataFilePath +
                                 " ends before ten records");
  state.records = *records;
}

void saveAllRecords(const shell::State& state, platform::Files& files) {
  const std::string& target = state.dataFilePath;
  const std::string bytes = formatDataFile(state.records);
  // The replacement would succeed on a read-only file (only its folder is written); the file
  // itself says whether it may be changed.
  files.checkWritable(target);

  platform::NewFile file = files.createNew(target);
  try {
    files.write(file, bytes);
    files.flush(file);
    files.close(file);
    files.rename(file.path, target);
  } catch (...) {
    // Undo what can be undone, then report the first failure.
    try {
      if (file.handle >= 0) files.close(file);
    } catch (const platform::RuntimeError&) {
    }
    try {
      files.remove(file.path);
    } catch (const platform::RuntimeError&) {
    }
    throw;
  }

  // The new file is in place and whole. Should the folder's entry not reach the disk, a power
  // cut brings back the old file, which is whole too: nothing to report.
  try {
    files.flushFolder(target);
  } catch (const platform::RuntimeError&) {
  }
}

}  // namespace tavimo::records
