#include "platform/save/replace_file.h"

#include "platform/errors.h"
#include "platform/save/in_place_journal.h"
#include "platform/save/write_in_place.h"

namespace tavimo::platform {

namespace {

// Removes a new file that will not be used; its own failure is not the one to report.
void discard(Files& files, OutputFile& file) {
  try {
    files.remove(file);
  } catch (const RuntimeError&) {
    // Left for the next save to remove.
  }
}

// Until the new bytes are flushed in the file, the journal holds them: a kill in between leaves a
// file that the next load or save writes again from it. After a failure it stays, since the file
// may be half written.
void writeInPlaceBehindJournal(Files& files, const std::string& target, std::string_view bytes) {
  std::optional<std::string> journal;
  writeInPlace(files, target, bytes, [&] { journal = writeJournal(files, target, bytes); });
  if (journal) removeJournal(files, *journal);
}

}  // namespace

StagedReplacement stageReplacement(Files& files, const std::string& path, std::string_view bytes) {
  StagedReplacement staged;
  // Through a symbolic link, the file the user keeps is replaced, and the link stays.
  staged.target = files.resolveLinks(path);
  const std::string& target = staged.target;
  // The replacement would succeed on a read-only file (only its folder is written); the file
  // itself says whether it may be changed.
  files.checkWritable(target);
  // An interrupted write in place is finished first, whichever way this save goes: its journal
  // never outlives the file it was written for.
  replayJournal(files, target);

  try {
    files.removeLeftovers(target);
  } catch (const RuntimeError&) {
    // Leftovers only take room; the records are what matters.
  }

  try {
    staged.file = files.createNew(target);
  } catch (const ReplacementRefused&) {
    staged.inPlace = true;
    return staged;
  }
  try {
    files.write(staged.file, bytes);
    // After the write, which may clear the set-user-ID bits; before the flush, which takes the
    // owner, permissions and attributes to the disk with the content.
    files.keepIdentity(staged.file, target);
    files.flush(staged.file);
    files.close(staged.file);
  } catch (const ReplacementRefused&) {
    discard(files, staged.file);
    staged.inPlace = true;
  } catch (...) {
    // Undo what can be undone, then report the first failure.
    discard(files, staged.file);
    throw;
  }
  return staged;
}

void commitReplacement(Files& files, StagedReplacement& staged, std::string_view bytes) {
  staged.settled = true;  // done either way: never written twice, never discarded after
  if (staged.inPlace) {
    writeInPlaceBehindJournal(files, staged.target, bytes);
    return;
  }
  try {
    files.rename(staged.file, staged.target);
  } catch (const ReplacementRefused&) {
    discard(files, staged.file);
    writeInPlaceBehindJournal(files, staged.target, bytes);
    return;
  } catch (...) {
    discard(files, staged.file);
    throw;
  }

  // The new file is in place and whole. Should the folder's entry not reach the disk, a power
  // cut brings back the old file, which is whole too: nothing to report.
  try {
    files.flushFolder(staged.target);
  } catch (const RuntimeError&) {
  }
}

void discardReplacement(Files& files, StagedReplacement& staged) {
  if (!staged.settled && !staged.inPlace) discard(files, staged.file);
  staged.settled = true;
}

void replaceFile(Files& files, const std::string& path, std::string_view bytes) {
  StagedReplacement staged = stageReplacement(files, path, bytes);
  commitReplacement(files, staged, bytes);
}

}  // namespace tavimo::platform
