// The load and the save of the data file.

#include "records/record_file.h"

#include "platform/errors.h"
#include "platform/replace_file.h"
#include "records/data_file.h"

namespace tavimo::records {

void loadAllRecords(shell::State& state, platform::Files& files) {
  const auto fields = readDataFields(files.readAll(state.dataFilePath));
  if (!fields)
    throw platform::RuntimeError("the data file " + state.dataFilePath +
                                 " ends before ten records");
  state.records = decodeRecords(*fields);
  state.recordBytesAsLoaded = *fields;
}

void saveAllRecords(const shell::State& state, platform::Files& files) {
  // Encoded first: a text without a code page 932 form fails before the disk is touched.
  platform::replaceFile(files, state.dataFilePath,
                        formatDataFile(state.records, state.recordBytesAsLoaded));
}

}  // namespace tavimo::records
