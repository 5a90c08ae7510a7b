// The load and the save of the data file.

#include "records/record_file.h"

#include "platform/errors.h"
#include "platform/in_place_journal.h"
#include "platform/replace_file.h"
#include "records/data_file.h"

namespace tavimo::records {

void loadAllRecords(core::State& state, platform::Files& files) {
  // A save written in place that was cut short is finished before a byte is read: the records
  // are then the old or the new ones, never a mix.
  platform::replayJournal(files, files.resolveLinks(state.dataFilePath));
  // Only as much of the file as the forty fields need: lines after the tenth are never used,
  // however long the file. Settled is checked again each time the data has doubled, so a long
  // field costs its length once, not once for every piece.
  std::string data;
  std::size_t checkedAt = 0;
  files.readChunks(state.dataFilePath, [&](std::string_view piece) {
    data.append(piece);
    if (data.size() < 2 * checkedAt) return true;
    checkedAt = data.size();
    return !fieldsSettledBy(data);
  });
  const auto fields = readDataFields(data);
  if (!fields)
    throw platform::RuntimeError("the data file " + state.dataFilePath +
                                 " ends before ten records");
  state.records = decodeRecords(*fields);
  state.recordBytesAsLoaded = *fields;
}

void saveAllRecords(const core::State& state, platform::Files& files) {
  // Encoded first: a text without a code page 932 form fails before the disk is touched.
  platform::replaceFile(files, state.dataFilePath,
                        formatDataFile(state.records, state.recordBytesAsLoaded));
}

}  // namespace tavimo::records
