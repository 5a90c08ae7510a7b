#pragma once
// The load and the save of the ten birthday records, over the file seam. The data file is open
// only within one call. Every failure throws platform::RuntimeError, which reaches the error
// stop; on a failure the records in memory and the file on the disk are left as they were.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/files.h"
#include "platform/save/sha256.h"
#include "records/data_file.h"

namespace tavimo::records {

// What the load and the save work on: the data file, the ten records as this copy holds them,
// and the bytes of their fields by the last load or save, which the save keeps where it can and
// tells by them which records this copy has changed since.
struct LoadedRecords {
  std::string dataFilePath;
  core::RecordStore records;
  DataFields bytesAsLoaded;
  // The records this copy changed and saved, each as the checksum of the bytes it wrote, for as
  // long as the file holds them (records/conflict_notes.h).
  std::array<std::optional<platform::Sha256Digest>, kRecordCount> writtenHere{};
  // Set by each load and save: the records (0 to 9) this copy had saved that another copy's save
  // has overridden since, having changed them too without seeing this copy's version. The file
  // holds the other copy's version.
  std::vector<std::size_t> lostToAnotherCopy;
};

// Fills records and bytesAsLoaded from the file at dataFilePath. A missing or unreadable file,
// or one that ends before forty fields, is an error. The load never creates the file, and reads no
// further than the forty fields. A save in place that was cut short is finished first from its
// journal (platform/save/in_place_journal.h); a journal that cannot be written back is an error,
// and stays for the next load.
//
// The load and the save each hold the data file's lock (Files::lockFile) from before the journal
// to their end: a copy that saves meanwhile waits, and a copy that loads then finds the file whole.
void loadAllRecords(LoadedRecords& loaded, platform::Files& files);

// Writes records to dataFilePath, merged with the file as it is now: another copy of the program
// may have saved it since this one loaded it (records/record_merge.h). A record
// this copy has not changed since its last load or save takes the file's version; one it has
// changed is written as it is here. Each field keeps the bytes it was loaded with when the user
// has not changed it. Afterwards records and bytesAsLoaded hold what the file holds, the baseline
// of the next save. Returns the records (0 to 9) whose change in the file gave way to this copy's.
//
// The whole file goes to a new file in the same folder that takes on the old file's owner,
// group, permissions and attributes, is flushed to the disk and then renamed over the old one,
// so the old file stays whole until the new one is complete. Where no such new file can stand
// for the old one (a folder the user may not write, a second name, an owner that cannot be
// given), the old file is written in place and flushed, its new bytes kept in a journal in the
// user's state folder until then. A text that code page 932 cannot hold fails before anything is
// written; so does a data file that cannot be written. Where this copy's change overrode another
// copy's, a note tells that copy at its next load or save (lostToAnotherCopy).
std::vector<std::size_t> saveAllRecords(LoadedRecords& loaded, platform::Files& files);

}  // namespace tavimo::records
