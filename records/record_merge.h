#pragma once
// Two copies of the program on one data file: what a save writes when the file may have changed
// since this copy loaded it. Record by record, a record this copy has not changed since its last
// load or save takes the file's version as it is now, in the file's bytes; one it has changed
// takes this copy's texts. Where both changed one record, and differently, this copy's wins and
// the record is named, so that the user can be told.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/state.h"
#include "records/data_file.h"

namespace tavimo::records {

struct MergedRecords {
  core::RecordStore records;            // what the file is to hold
  DataFields bytesToKeep;               // for formatDataFile: the bytes each field may keep
  std::vector<std::size_t> overridden;  // records changed in the file too, and differently
};

// `mine`: this copy's records now. `lastLoaded`: the fields of this copy's last load or save,
// the baseline, and `baseline` their records (decodeRecords). `fileNow`: the fields of the file as
// it is now; nothing when it is missing or too short to read, and then this copy's records are
// written whole, each field in the bytes it was loaded with while they still read as its text.
MergedRecords mergeRecords(const core::RecordStore& mine, const DataFields& lastLoaded,
                           const core::RecordStore& baseline,
                           const std::optional<DataFields>& fileNow);

}  // namespace tavimo::records
