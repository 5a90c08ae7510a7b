#pragma once
// Replacing a whole file so that a failure at any step leaves the old file whole.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tavimo::platform {

// Writes bytes to a new file in the target's folder, flushes it to the disk and renames it over
// the target. On a failure the new file is removed and RuntimeError is thrown; the target is
// as it was. A read-only target fails before anything is written. A symbolic link is followed:
// the file it points to is replaced and the link stays.
void replaceFile(Files& files, const std::string& target, std::string_view bytes);

}  // namespace tavimo::platform
