// The merge of this copy's records with the file's, record by record.

#include "records/record_merge.h"

#include "records/record_fields.h"

namespace tavimo::records {

MergedRecords mergeRecords(const core::RecordStore& mine, const DataFields& lastLoaded,
                           const core::RecordStore& baseline,
                           const std::optional<DataFields>& fileNow) {
  if (!fileNow) return {mine, lastLoaded, {}};
  // A file no other copy has saved since holds the baseline: its fields need no decoding again.
  const core::RecordStore theirs = *fileNow == lastLoaded ? baseline : decodeRecords(*fileNow);
  MergedRecords merged{theirs, *fileNow, {}};
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i] == baseline[i]) continue;  // the file's version, in its bytes
    merged.records[i] = mine[i];
    if (theirs[i] != baseline[i] && theirs[i] != mine[i]) merged.overridden.push_back(i);
    // A field of this copy's record keeps the bytes it has in the file, or else those it was
    // loaded with, when they read as its text: only what changed is encoded anew.
    for (std::size_t k = 0; k < kFieldsPerRecord; ++k) {
      const std::size_t f = fieldIndex(i, k);
      if (!stillReadsAs((*fileNow)[f], mine[i].*kRecordFields[k]))
        merged.bytesToKeep[f] = lastLoaded[f];
    }
  }
  return merged;
}

}  // namespace tavimo::records
