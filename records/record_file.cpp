// The load and the save of the data file.

#include "records/record_file.h"

#include <algorithm>
#include <utility>

#include "platform/errors.h"
#include "platform/save/in_place_journal.h"
#include "platform/save/replace_file.h"
#include "records/conflict_notes.h"
#include "records/data_file.h"
#include "records/record_merge.h"

namespace tavimo::records {

namespace {

// A save written in place that was cut short is finished before a byte is read: the records are
// then the old or the new ones, never a mix.
void finishCutShortSave(platform::Files& files, const std::string& target) {
  platform::replayJournal(files, target);
}

// Whether a record this copy saved is no longer in the file: the notes then tell whether it gave
// way to another copy's save.
bool anyWrittenGone(const LoadedRecords& loaded, const DataFields& fileNow) {
  for (std::size_t i = 0; i < kRecordCount; ++i)
    if (loaded.writtenHere[i] && recordDigest(fileNow, i) != *loaded.writtenHere[i]) return true;
  return false;
}

// The records this copy saved that the file no longer holds, of which the notes say they gave way
// to another copy's save. Each record gone from the file is forgotten: it holds another version.
using Written = decltype(LoadedRecords::writtenHere);
std::vector<std::size_t> lostRecords(Written& writtenHere, const DataFields& fileNow,
                                     const ConflictNotes& notes) {
  std::vector<std::size_t> lost;
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    auto& written = writtenHere[i];
    if (!written || recordDigest(fileNow, i) == *written) continue;
    if (notes[i] == written) lost.push_back(i);
    written.reset();
  }
  return lost;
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
// that is no failure of the save, which then writes this copy's records whole.
std::optional<DataFields> fieldsOnDisk(platform::Files& files, const std::string& path) {
  try {
    return readDataFields(readFieldsPart(files, path));
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

// The records of `fields`: one whose four fields are those of `known` is taken from
// `knownRecords`, decoded from them already (a long field is costly to decode).
core::RecordStore recordsOf(const DataFields& fields, const DataFields& known,
                            const core::RecordStore& knownRecords) {
  core::RecordStore records;
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    bool same = true;
    for (std::size_t k = 0; k < kFieldsPerRecord; ++k)
      same = same && fields[fieldIndex(i, k)] == known[fieldIndex(i, k)];
    records[i] = same ? knownRecords[i] : decodeRecord(fields, i);
  }
  return records;
}

}  // namespace

void loadAllRecords(LoadedRecords& loaded, platform::Files& files) {
  const std::string target = files.resolveLinks(loaded.dataFilePath);
  const platform::HeldLock lock(files, target);
  finishCutShortSave(files, target);
  auto fields = readDataFields(readFieldsPart(files, loaded.dataFilePath));
  if (!fields)
    throw platform::RuntimeError("the data file " + loaded.dataFilePath +
                                 " ends before ten records");
  const ConflictNotes notes =
      anyWrittenGone(loaded, *fields) ? readConflictNotes(files, target) : ConflictNotes{};
  loaded.lostToAnotherCopy = lostRecords(loaded.writtenHere, *fields, notes);
  loaded.records = decodeRecords(*fields);
  loaded.bytesAsLoaded = std::move(*fields);
}

std::vector<std::size_t> saveAllRecords(LoadedRecords& loaded, platform::Files& files) {
  // Read, merged and written under one lock: a copy saving at the same moment waits, then
  // merges with what this one wrote.
  const std::string target = files.resolveLinks(loaded.dataFilePath);
  const platform::HeldLock lock(files, target);
  // The file is merged with as another copy left it, never as a cut-short save tore it.
  finishCutShortSave(files, target);
  const auto fileNow = fieldsOnDisk(files, loaded.dataFilePath);
  const core::RecordStore baseline = decodeRecords(loaded.bytesAsLoaded);
  const MergedRecords merged =
      mergeRecords(loaded.records, loaded.bytesAsLoaded, baseline, fileNow);
  // Encoded first: a text without a code page 932 form fails before the disk is touched.
  const std::string bytes = formatDataFile(merged.records, merged.bytesToKeep);
  auto saved = readDataFields(bytes);
  std::vector<std::size_t> changedHere;
  for (std::size_t i = 0; i < kRecordCount; ++i)
    if (loaded.records[i] != baseline[i]) changedHere.push_back(i);
  // The notes, read before the file is written: they are needed to tell this copy of its records
  // that gave way, and to note those of others that give way to this save.
  const ConflictNotes notesBefore =
      !changedHere.empty() || (fileNow && anyWrittenGone(loaded, *fileNow))
          ? readConflictNotes(files, target)
          : ConflictNotes{};
  Written written = loaded.writtenHere;  // changed only once the save went through
  std::vector<std::size_t> lost;
  if (fileNow) lost = lostRecords(written, *fileNow, notesBefore);

  platform::replaceFile(files, loaded.dataFilePath, bytes);

  // The versions that gave way are noted for the copies that wrote them; the note of a version
  // this save writes again is done with.
  ConflictNotes notes = notesBefore;
  for (const std::size_t i : changedHere)
    if (notes[i] == recordDigest(*saved, i)) notes[i].reset();
  for (const std::size_t i : merged.overridden) notes[i] = recordDigest(*fileNow, i);
  if (notes != notesBefore) writeConflictNotes(files, target, notes);

  for (const std::size_t i : changedHere) written[i] = recordDigest(*saved, i);
  loaded.writtenHere = written;
  // A record this copy overrode again is named by the save's own message.
  std::erase_if(lost, [&](std::size_t i) {
    return std::find(merged.overridden.begin(), merged.overridden.end(), i) !=
           merged.overridden.end();
  });
  loaded.lostToAnotherCopy = lost;
  loaded.records = recordsOf(*saved, loaded.bytesAsLoaded, baseline);
  loaded.bytesAsLoaded = std::move(*saved);
  return merged.overridden;
}

}  // namespace tavimo::records
