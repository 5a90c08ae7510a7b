#pragma once
// The journal of a write in place. A file written where it is (no new file can stand for it) is
// half old and half new while the write runs; a kill or a power cut then would leave it so. So
// the new bytes go first to a journal in the user's state folder ($XDG_STATE_HOME/tavimo/, or
// ~/.local/state/tavimo/), with the file's path, device and inode and a SHA-256 checksum, and
// are flushed there; the file is then written in place and flushed, and the journal removed.
// A journal found later means that write may have been cut short: it is written in place again
// before the file is read or saved. One whose checksum fails, or whose file is gone or is
// another file now (another inode at the path), is removed unused.

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tavimo::platform {

// What a journal holds.
struct InPlaceJournal {
  std::string target;     // the file's path from the root
  FileIdentity identity;  // the file's device and inode when the journal was written
  std::string bytes;      // what the file is to hold
  friend bool operator==(const InPlaceJournal&, const InPlaceJournal&) = default;
};

// The journal's bytes: a heading line, the path, device, inode and bytes, each with its length
// where it has one, then the SHA-256 of all that.
std::string encodeJournal(const InPlaceJournal& journal);
// Nothing when the bytes are not a whole journal or its checksum fails.
std::optional<InPlaceJournal> decodeJournal(std::string_view stored);

// Where the journal of `target`'s writes in place is kept: one file per target, named from a
// hash of its path, in <state home>/tavimo/. Empty when the user has no state folder.
std::string journalPathFor(Files& files, const std::string& target);

// Writes the journal of `bytes` for the regular file `target`, safely (a new private file in the
// state folder, flushed, renamed into place, the folder flushed), making the folder (0700) as
// needed; returns its path. Nothing for a device or a FIFO, which cannot be torn. Throws
// RuntimeError, leaving no journal, when it cannot be written, the user having no state folder
// included: a write in place without its journal could tear the file.
std::optional<std::string> writeJournal(Files& files, const std::string& target,
                                        std::string_view bytes);

// Removes a journal whose write in place is done.
void removeJournal(Files& files, const std::string& journalPath);

// Finishes an interrupted write in place of `target`: its valid journal is written in place,
// flushed, and removed; one that fails its checksum or names another file is removed. Nothing
// happens without a journal. A failure throws RuntimeError and keeps the journal.
void replayJournal(Files& files, const std::string& target);

}  // namespace tavimo::platform
