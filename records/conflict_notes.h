#pragma once
// What tells a copy of the program that another copy's save overrode a record it had saved. Where
// two copies changed one record, the one saving second wins and is told at once (record_merge.h);
// the first learns of it at its next load or save, from a note the second leaves in the user's
// state folder: for each such record, the checksum of the version that gave way. A copy knows the
// versions it wrote itself, so only the copy whose version gave way is told. The note is one of
// the program's own files (platform/save/in_place_journal.h): read only from a folder of the
// user's own, and never needed for a save to go through.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/save/sha256.h"
#include "records/data_file.h"

namespace tavimo::records {

// A record's four fields' bytes as one checksum.
platform::Sha256Digest recordDigest(const DataFields& fields, std::size_t record);

// For each record, the version that gave way at the last save that overrode it.
using ConflictNotes = std::array<std::optional<platform::Sha256Digest>, kRecordCount>;

// Where the notes of the data file `target` (a path without links) are kept; empty without a
// state folder.
std::string conflictNotesPathFor(platform::Files& files, const std::string& target);
// The notes for `target`; none where there are none, or none to trust, or on any failure.
ConflictNotes readConflictNotes(platform::Files& files, const std::string& target);
// Keeps the notes for `target`; a failure is passed over (the next load or save then tells
// nothing).
void writeConflictNotes(platform::Files& files, const std::string& target,
                        const ConflictNotes& notes);

}  // namespace tavimo::records
