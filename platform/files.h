#pragma once
// Whole files on the disk: reading one, and the steps of saving one. The save replaces the file
// safely (a new file in the same folder that takes on the old file's owner, group, permission
// bits, extended attributes and inode flags, written, flushed to the disk, then renamed over the
// old one), or, where such a new file could not stand for the old one, writes the old file in
// place behind a journal (platform/save/in_place_journal.h). Every failure throws RuntimeError with
// the path and the system's reason; the user sees only the error stop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace tavimo::platform {

// Thrown by Files::createNew, Files::keepIdentity and Files::rename when a new file cannot take
// the old one's place as the same file: a folder the user may not write, a file with a second name
// (a hard link), an owner, group, extended attribute or inode flag the new file cannot be given, a
// device or a mount point in the file's place. The save then writes the old file in place instead.
class ReplacementRefused : public RuntimeError {
 public:
  using RuntimeError::RuntimeError;
};

// A file open for writing until closed: a new file made by Files::createNew, or the existing
// file opened by Files::openInPlace.
struct OutputFile {
  std::string path;      // a new file: in the folder of the file it will replace
  int handle = -1;       // the implementation's own; -1 once closed
  int lock = -1;         // the implementation's own: keeps a new file from being taken for a
                         // leftover of an interrupted save until it is renamed or removed
  bool unnamed = false;  // the implementation's own: a new file made without a name, which
                         // gets `path` only at the rename
  int folder = -1;       // the implementation's own: the folder a private file was made in
};

// Which file a path leads to: the same device and inode is the same file, whatever its names.
// A file made later may get a freed inode number again; its generation (FS_IOC_GETVERSION) and
// its birth time tell it from the one before, where the file system keeps them.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool regular = false;  // a regular file; false also where nothing is
  bool hasGeneration = false;
  std::uint64_t generation = 0;
  bool hasBirth = false;
  std::int64_t birth = 0;  // nanoseconds since 1970
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A file as it is at one moment: which file, how long, and when it last changed (its inode's
// change time, which a write, a cut or a new owner moves on and no user can set back).
struct FileState {
  FileIdentity identity;
  std::uint64_t size = 0;
  std::int64_t changed = 0;  // nanoseconds since 1970
  friend bool operator==(const FileState&, const FileState&) = default;
};

// Whose state folder a call is about: nothing for this user's own; a user id for the folder of the
// owner of a file that root writes in place, where that owner's next start looks for its journal.
using StateOwner = std::optional<std::uint32_t>;

// A state folder ($XDG_STATE_HOME or ~/.local/state) and whose it is.
struct StateHome {
  std::string folder;
  StateOwner owner;
  friend bool operator==(const StateHome&, const StateHome&) = default;
};

// An advisory lock on a file, held until it is let go.
struct FileLock {
  int handle = -1;  // the implementation's own; -1 when no lock is held
};

class Files {
 public:
  virtual ~Files() = default;

  // The file a path names in the end: a symbolic link's target, so that a save replaces the file
  // the user keeps and not the link to it. The path itself when no link is on its way. A link is
  // followed only when it belongs to this user or to root; another user's link on the way (or a
  // loop of links) throws RuntimeError.
  virtual std::string resolveLinks(const std::string& path) { return path; }

  // Reads an existing file from its start and hands it to `consume` piece by piece (64 KiB at
  // most on the disk; the pieces end anywhere, in the middle of a line or of a character), until
  // `consume` returns false or the file ends; an empty file gives no piece. Never creates the
  // file; a missing file, one that is no regular file (a folder, a FIFO: the open never waits
  // for a writer), one reached through another user's symbolic link (as resolveLinks) or a
  // failed read throws, possibly after some pieces were consumed.
  virtual void readChunks(const std::string& path,
                          const std::function<bool(std::string_view chunk)>& consume) = 0;

  // True when a regular file (a link's target) is at the path and this user may write it: a
  // write permission bit applies to the user, and the system grants the write. A file without
  // write bits is read-only to the program even for root, who passes every permission check.
  virtual bool mayWrite(const std::string& path) = 0;
  // True when anything is at the path, a dangling symbolic link included.
  virtual bool exists(const std::string& path) = 0;

  // The folder where this user keeps the data of programs: $XDG_DATA_HOME when it is an
  // absolute path, otherwise ~/.local/share. Empty when the user has no home folder.
  virtual std::string userDataHome() = 0;
  // Makes the folder and those above it that are missing, each for the user alone (0700).
  virtual void makeFolders(const std::string& folder) = 0;

  // Throws when the file exists but cannot be opened for writing (a read-only file or medium).
  // A missing file passes: the replacement will create it. The file is left unchanged.
  virtual void checkWritable(const std::string& path) = 0;

  // Removes what interrupted saves of `target` left beside it: files under the names createNew
  // gives, which no running save is writing. Regular files only; links are never followed.
  // Throws only when the folder cannot be read; the save goes on regardless.
  virtual void removeLeftovers(const std::string& target) = 0;

  // A new, empty file in the folder of `target`, under a name no file had: it never opens an
  // existing file or follows a symbolic link. When `target` exists, the new file has its owner
  // and group from the start (a leftover is the owner's to remove) and its inode flags (chattr's).
  // Throws ReplacementRefused, and makes nothing, when the folder may not be written or `target`
  // is a file a new one cannot replace faithfully (an owner or inode flags it cannot be given).
  virtual OutputFile createNew(const std::string& target) = 0;
  // Gives the new file the owner, group, permission bits and extended attributes (ACLs among
  // them) of `target`, when it exists. Throws ReplacementRefused when one cannot be given.
  virtual void keepIdentity(OutputFile& file, const std::string& target) = 0;

  // Opens the existing file `target` for writing where it is, at its start and with its content
  // still there: never creates it, never follows a link. Room for `length` bytes is reserved
  // first where the system allows, so that a full disk fails here, before a byte is changed.
  virtual OutputFile openInPlace(const std::string& target, std::uint64_t length) = 0;

  // Writes all bytes after those already written (a short write counts as a failure: a full
  // disk).
  virtual void write(OutputFile& file, std::string_view bytes) = 0;
  // Ends the file after `length` bytes (a file written in place may have been longer).
  virtual void truncate(OutputFile& file, std::uint64_t length) = 0;
  // Forces what was written onto the disk (fsync).
  virtual void flush(OutputFile& file) = 0;
  // Closes the file for writing; `handle` is -1 afterwards even when closing fails.
  virtual void close(OutputFile& file) = 0;

  // Puts the new file in the place of `to` in one step; `to` never exists half-written. Throws
  // ReplacementRefused when `to` is a mount point.
  virtual void rename(OutputFile& file, const std::string& to) = 0;
  // Puts the new file at `to` in one step when nothing is there yet, and returns true; returns
  // false and leaves the new file where it is when something is (never replaces it).
  virtual bool renameNew(OutputFile& file, const std::string& to) = 0;
  // Removes the new file; closes it first if it is still open.
  virtual void remove(OutputFile& file) = 0;
  // Forces the folder's entries (a rename) of the folder holding `path` onto the disk.
  virtual void flushFolder(const std::string& path) = 0;

  // For the journal of a write in place (platform/save/in_place_journal.h):
  // The path from the root: a relative one is taken from the working folder.
  virtual std::string absolutePath(const std::string& path) { return path; }
  // The folder where this user keeps the state of programs: $XDG_STATE_HOME when it is an
  // absolute path, otherwise ~/.local/state. Empty when the user has no home folder.
  virtual std::string userStateHome() = 0;
  // The file at the path as it is now, links followed; a default FileState where nothing is.
  // Throws when that cannot be told (a folder on the way that may not be searched).
  virtual FileState fileState(const std::string& path) = 0;
  FileIdentity identify(const std::string& path) { return fileState(path).identity; }
  // The state folders where the journal of a write in place of `target` (a path from
  // resolveLinks) is looked for, the first the one it is written to: this user's own
  // (userStateHome()). Root writing a file of another user's puts that owner's first, so that
  // whoever opens the file next finds the journal: the owner's start trusts a folder of its own,
  // and root's start trusts it for a file of the same owner only, since that owner could write
  // the file anyway. Empty when there is none.
  virtual std::vector<StateHome> stateHomesFor(const std::string& target) {
    (void)target;
    const std::string own = userStateHome();
    if (own.empty()) return {};
    return {{own, std::nullopt}};
  }
  // Makes the program's own folder in the state folder (`folder`, <state home>/tavimo) for its
  // owner alone (0700) where it is missing, and the folders above it that are missing, each only
  // inside a folder of that owner's (this user, or `owner`, whose they then are). Throws
  // RuntimeError, after a notice naming the folder and why, when the folder it names (a link to it
  // followed) is not one of the owner's that no one else may write (another user's, one others may
  // write) or cannot be made.
  virtual void makeStateFolder(const std::string& folder, StateOwner owner) = 0;
  // Reads up to `limit` bytes from the start of the program's own file `path` in that folder,
  // never allocating more. Only a regular file of the owner's (this user, or `owner`), itself no
  // link, in a folder of the owner's that no one else may write is read: nothing is there, or
  // anything else (a folder of another user's or one others may write, a link, another user's
  // file, a FIFO) gives nothing, the latter with a notice naming the path and why. Throws when a
  // read fails.
  virtual std::optional<std::string> readOwnStateFile(const std::string& path, std::uint64_t limit,
                                                      StateOwner owner) = 0;
  // As createNew, for a file of the program's own in that folder, checked as makeStateFolder
  // checks it: a new file beside `target` that only its owner (this user, or `owner`) may read or
  // write (0600) before a byte is in it; `rename` puts it in its place.
  virtual OutputFile createPrivate(const std::string& target, StateOwner owner) = 0;
  // Removes the name `path` (a link itself, never its target); nothing there passes.
  virtual void removeFile(const std::string& path) = 0;

  // For two copies of the program on one file:
  // Takes an advisory lock on the file at `path` (a path from resolveLinks), which another copy's
  // lock makes wait, for a few seconds at most; once it is taken, the path still names the locked
  // file (a save that replaced the file meanwhile has the new one locked). No lock, and no
  // failure, where no regular file is to be locked (none there, none that may be opened). Throws
  // RuntimeError when the file stays locked past the wait.
  virtual FileLock lockFile(const std::string&) { return {}; }
  virtual void unlockFile(FileLock&) {}

  // One line for the user on the program's standard error, about something the program passed
  // over: a journal it would not trust.
  virtual void notice(const std::string& text) = 0;
};

// Holds a file's lock for a scope.
class HeldLock {
 public:
  HeldLock(Files& files, const std::string& path) : files_(files), lock_(files.lockFile(path)) {}
  ~HeldLock() { files_.unlockFile(lock_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  Files& files_;
  FileLock lock_;
};

}  // namespace tavimo::platform
