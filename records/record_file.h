#pragma once
// The load and the save of the ten birthday records, over the file seam. The data file is open
// only within one call. Every failure throws platform::RuntimeError, which reaches the error
// stop; on a failure the records in memory and the file on the disk are left as they were.

#include "platform/files.h"
#include "shell/state.h"

namespace tavimo::records {

// Fills state.records from the file at state.dataFilePath. A missing or unreadable file, or one
// that ends before forty fields, is an error. The load never creates the file, and reads no
// further than the forty fields.
void loadAllRecords(shell::State& state, platform::Files& files);

// Writes state.records to state.dataFilePath. The whole file goes to a new file in the same
// folder, is flushed to the disk and then renamed over the old one, so the old file stays whole
// until the new one is complete; on a failure the new file is removed. A text that code page 932
// cannot hold fails before anything is written; so does a data file that cannot be written.
void saveAllRecords(const shell::State& state, platform::Files& files);

}  // namespace tavimo::records
