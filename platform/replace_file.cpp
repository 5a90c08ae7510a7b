#include "platform/replace_file.h"

#include "platform/errors.h"

namespace tavimo::platform {

void replaceFile(Files& files, const std::string& path, std::string_view bytes) {
  // Through a symbolic link, the file the user keeps is replaced, and the link stays.
  const std::string target = files.resolveLinks(path);
  // The replacement would succeed on a read-only file (only its folder is written); the file
  // itself says whether it may be changed.
  files.checkWritable(target);

  NewFile file = files.createNew(target);
  try {
    files.write(file, bytes);
    files.flush(file);
    files.close(file);
    files.rename(file.path, target);
  } catch (...) {
    // Undo what can be undone, then report the first failure.
    try {
      if (file.handle >= 0) files.close(file);
    } catch (const RuntimeError&) {
    }
    try {
      files.remove(file.path);
    } catch (const RuntimeError&) {
    }
    throw;
  }

  // The new file is in place and whole. Should the folder's entry not reach the disk, a power
  // cut brings back the old file, which is whole too: nothing to report.
  try {
    files.flushFolder(target);
  } catch (const RuntimeError&) {
  }
}

}  // namespace tavimo::platform
