/*
 * Overwrites an existing file through one open handle; a beforeWrite that throws ends the call
 * before the content is written.
 */
#include "platform/save/write_in_place.h"

#include "platform/errors.h"

namespace tavimo::platform {

void writeInPlace(Files& files, const std::string& target, std::string_view bytes,
                  const std::function<void()>& beforeWrite) {
  OutputFile file = files.openInPlace(target, bytes.size());
  try {
    if (beforeWrite) beforeWrite();
    files.write(file, bytes);
    files.truncate(file, bytes.size());
    files.flush(file);
    files.close(file);
  } catch (...) {
    try {
      // The failure may have come from the close itself, so the handle is checked first.
      if (file.handle >= 0) files.close(file);
    } catch (const RuntimeError&) {
      // The first failure is the one to report.
    }
    throw;
  }
}

}  // namespace tavimo::platform
