#include "platform/save/write_in_place.h"

#include "platform/errors.h"

namespace tavimo::platform {

void writeInPlace(Files& files, const std::string& target, std::string_view bytes,
                  const std::function<void()>& beforeWrite) {
  OutputFile file = files.openInPlace(target, bytes.size());
  try {
    if (beforeWrite) beforeWrite();
    const FileState before = files.fileState(target);
    const std::uint64_t length = bytes.size();
    // A regular file that is to grow is made as long as the new bytes first, and that is on the
    // disk before a byte changes: a journal of its write is never longer than the file it is for.
    if (before.identity.regular && length > before.size) {
      files.truncate(file, length);
      files.flush(file);
    }
    files.write(file, bytes);
    // One that is to shrink has the new bytes on the disk before it is cut, so that no cut is
    // ever kept without them.
    if (before.identity.regular && length < before.size) files.flush(file);
    files.truncate(file, length);
    files.flush(file);
    files.close(file);
  } catch (...) {
    try {
      if (file.handle >= 0) files.close(file);
    } catch (const RuntimeError&) {
      // The first failure is the one to report.
    }
    throw;
  }
}

}  // namespace tavimo::platform
