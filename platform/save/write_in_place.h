#pragma once
// The one way the existing file is written where it is, shared by the save and by the journal's
// replay.

#include <functional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tavimo::platform {

// Opens `target` in place (room for the bytes reserved first), runs `beforeWrite` (the save
// writes its journal there), makes a regular file that is to grow as long as the bytes (flushed),
// then writes the bytes over the old content, flushes them when the file is to shrink, and only
// then cuts the file after them: until the cut it is as long as the longer content. Flushes and
// closes it. On a failure the file is closed and the failure thrown.
void writeInPlace(Files& files, const std::string& target, std::string_view bytes,
                  const std::function<void()>& beforeWrite = {});

}  // namespace tavimo::platform
