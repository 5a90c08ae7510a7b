#pragma once
// The journal of a write in place. A file written where it is (no new file can stand for it) is
// half old and half new while the write runs; a kill or a power cut then would leave it so. So
// before the write the journal goes to the user's own state folder ($XDG_STATE_HOME/tavimo/, or
// ~/.local/state/tavimo/), flushed there: the file's path; which file it is (device, inode, and
// its generation and birth time where the file system keeps them, so that a file made since under
// a freed inode number is another file); the file as it was just before the write (its length,
// its change time, its bytes); and the new bytes; each part with a SHA-256 checksum. The file is
// then written in place and flushed, and the journal removed.
//
// A journal found later means that write may have been cut short. It is written in place again
// only when the file is still the same one and is in a state that write can have left it in and
// nothing else can: torn (each byte the old or the new one at its place, at the length the write
// had it at), or the old bytes with the change time they had (the write had not begun). A file
// holding the new bytes is flushed again. Anything else (another file at the path, a file saved
// since, even one that holds the old bytes again) keeps what it holds, and the journal is removed
// unused. So no journal is ever written over a save that came after it.
//
// Only a journal in a folder of the user's own that no one else may write, itself a regular file
// of the user's (no link), is read (Files::readOwnStateFile); anything else at its place is
// passed over with a notice, and never stops the program. Root writing a file of another user's
// keeps the journal in that owner's state folder, as the owner's own (Files::stateHomesFor): the
// owner's next start mends the file, as root's does, which trusts it there for that owner's file
// alone, since the owner could write the file anyway. No more of it is read than a journal
// of the file as it is now can hold: its heading, and the new and the old bytes only when neither
// is longer than the file (while a write in place runs, the file is as long as the longer of the
// two, from the moment the journal stands until the file is cut to its new length).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/save/sha256.h"

namespace tavimo::platform {

// What a journal holds.
struct InPlaceJournal {
  std::string target;  // the file's path from the root
  FileState before;    // the file just before the write in place began
  std::string oldBytes;
  std::string bytes;  // what the file is to hold
  friend bool operator==(const InPlaceJournal&, const InPlaceJournal&) = default;
};

// The journal's bytes: a heading with its own checksum (the path; the file's identity, length and
// change time before the write; the lengths and checksums of the new and the old bytes), then the
// new bytes, then the old bytes.
std::string encodeJournal(const InPlaceJournal& journal);
// Nothing when the bytes are not a whole journal or a checksum fails.
std::optional<InPlaceJournal> decodeJournal(std::string_view stored);

// A place for the journal of a write in place, and whose state folder it is in.
struct JournalPlace {
  std::string path;
  StateOwner owner;
};
// Where the journal of `target`'s writes in place is looked for: one file per target, named from a
// hash of its path, in <state home>/tavimo/ of each of Files::stateHomesFor, the first the place
// it is written to. Empty when there is no state folder.
std::vector<JournalPlace> journalPlacesFor(Files& files, const std::string& target);
// The first of them; empty when there is none.
std::string journalPathFor(Files& files, const std::string& target);
// Another of the program's own files for `target` in this user's own state folder, `kind` in its
// name.
std::string stateFilePathFor(Files& files, const std::string& target, std::string_view kind);

// Writes `bytes` whole to the program's own file `path` in the state folder of `owner` (this
// user's when nothing), safely (a new private file, flushed, renamed into place, the folder
// flushed), making the folder (0700) as needed. Throws RuntimeError, leaving the file as it was,
// when it cannot be written.
void writeOwnStateFile(Files& files, const std::string& path, std::string_view bytes,
                       StateOwner owner);

// Writes the journal of a write in place of `bytes` over the regular file `target` as it is now,
// and returns its path: the first of journalPlacesFor that takes it. Nothing for a device or a
// FIFO, which cannot be torn. Throws RuntimeError, leaving no journal, when it cannot be written,
// the user having no state folder of their own included: a write in place without its journal
// could tear the file.
std::optional<std::string> writeJournal(Files& files, const std::string& target,
                                        std::string_view bytes);
// Removes a journal whose write in place is done.
void removeJournal(Files& files, const std::string& journalPath);
// Finishes an interrupted write in place of `target` from its journal in each of its places, by
// the rules above, then removes the journal. Nothing happens without a journal. A failure throws
// RuntimeError and keeps the journal.
void replayJournal(Files& files, const std::string& target);

}  // namespace tavimo::platform
