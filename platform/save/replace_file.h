#pragma once
// Saving a whole file so that a failure at any step leaves the old file whole, and the file stays
// the one the user had: its owner, group, permission bits, extended attributes and other names.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tavimo::platform {

// Writes bytes to a new file in the target's folder that takes on the target's identity, flushes
// it to the disk and renames it over the target. On a failure the new file is removed and
// RuntimeError is thrown; the target is as it was. A read-only target fails before anything is
// written. A symbolic link is followed: the file it points to is replaced and the link stays;
// another user's link on the way fails the save first (Files::resolveLinks).
//
// Where a new file cannot stand for the target (Files::createNew or Files::keepIdentity refuse:
// a folder the user may not write, a hard link, an owner or attribute that cannot be kept), the
// target is written in place instead: from its start, then cut to the new length and flushed,
// with the new bytes kept in a journal meanwhile (platform/save/in_place_journal.h), so that a kill
// or a crash halfway leaves a file that the next load or save finishes. A regular file's in-place
// write fails, before a byte is changed, when its journal cannot be written. A journal left by
// an interrupted write in place of the target is replayed first.
//
// Leftovers of interrupted saves of the target are removed first; that never fails the save.
void replaceFile(Files& files, const std::string& target, std::string_view bytes);

// The same in two steps, for outputs that go in place together or not at all: stageReplacement
// does everything up to the rename (the new file written, flushed and closed beside the target,
// still locked against cleaners), commitReplacement renames it over the target. Where no new file
// can stand for the target, nothing is written before the commit, which writes it in place.
// A failed stage leaves nothing behind; discardReplacement removes a staged file never committed.
struct StagedReplacement {
  std::string target;    // the path's file, links followed
  OutputFile file;       // the new file, closed; unused when inPlace
  bool inPlace = false;  // the commit writes the target in place behind its journal
  bool settled = false;  // committed or discarded: nothing more to do
};
StagedReplacement stageReplacement(Files& files, const std::string& path, std::string_view bytes);
void commitReplacement(Files& files, StagedReplacement& staged, std::string_view bytes);
void discardReplacement(Files& files, StagedReplacement& staged);

}  // namespace tavimo::platform
