#include "platform/qt/runtime/shared_palette.h"

#include <deque>

namespace tavimo::platform::qt {

namespace {

// The forms use a few pairs of colours; a change of the desktop's palette makes new ones, so the
// oldest go once there are more than this. Each holds one image per button state and size.
constexpr std::size_t kMostKept = 16;

}  // namespace

const QPalette& sharedPalette(const QPalette& palette) {
  static std::deque<QPalette> kept;
  for (const QPalette& p : kept)
    if (p == palette) return p;
  if (kept.size() == kMostKept) kept.pop_front();
  return kept.emplace_back(palette);
}

}  // namespace tavimo::platform::qt
