// The load and the save of the data file.

#include "records/record_file.h"

#include "platform/errors.h"
#include "platform/save/in_place_journal.h"
#include "platform/save/replace_file.h"
#include "records/data_file.h"
#include "records/record_merge.h"

namespace tavimo::records {

namespace {

// A save written in place that was cut short is finished before a byte is read: the records are
// then the old or the new ones, never a mix.
void finishCutShortSave(platform::Files& files, const std::string& path) {
  platform::replayJournal(files, files.resolveLinks(path));
}

// Only as much of the file as the forty fields need: lines after the tenth are never used,
// however long the file. Settled is checked again each time the data has doubled, so a long
// field costs its length once, not once for every piece.
std::string readFieldsPart(platform::Files& files, const std::string& path) {
  std::string data;
  std::size_t checkedAt = 0;
  files.readChunks(path, [&](std::string_view piece) {
    data.append(piece);
    if (data.size() < 2 * checkedAt) return true;
    checkedAt = data.size();
    return !fieldsSettledBy(data);
  });
  return data;
}

// The fields of the file as it is at the save, which another copy of the program may have
// saved meanwhile. Nothing when it cannot be read as ten records (gone, unreadable, cut short):
// the save then writes this copy's records whole, and fails or not as it always did.
std::optional<DataFields> fieldsOnDisk(platform::Files& files, const std::string& path) {
  try {
    return readDataFields(readFieldsPart(files, path));
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

void loadAllRecords(LoadedRecords& loaded, platform::Files& files) {
  finishCutShortSave(files, loaded.dataFilePath);
  const auto fields = readDataFields(readFieldsPart(files, loaded.dataFilePath));
  if (!fields)
    throw platform::RuntimeError("the data file " + loaded.dataFilePath +
                                 " ends before ten records");
  loaded.records = decodeRecords(*fields);
  loaded.bytesAsLoaded = *fields;
}

std::vector<std::size_t> saveAllRecords(LoadedRecords& loaded, platform::Files& files) {
  // The file is merged with as another copy left it, never as a cut-short save tore it.
  finishCutShortSave(files, loaded.dataFilePath);
  const MergedRecords merged =
      mergeRecords(loaded.records, loaded.bytesAsLoaded, fieldsOnDisk(files, loaded.dataFilePath));
  // Encoded first: a text without a code page 932 form fails before the disk is touched.
  const std::string bytes = formatDataFile(merged.records, merged.bytesToKeep);
  platform::replaceFile(files, loaded.dataFilePath, bytes);
  // What the file now holds is the baseline of the next save, as a load would read it.
  const auto saved = readDataFields(bytes);
  loaded.records = decodeRecords(*saved);
  loaded.bytesAsLoaded = *saved;
  return merged.overridden;
}

}  // namespace tavimo::records
