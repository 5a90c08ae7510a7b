#pragma once
// The layouts' keys as Qt's key sequences.

#include <QKeySequence>

#include "platform/layout.h"

namespace tavimo::platform::qt {

// The key with its modifiers; a code the runtime does not know is a RuntimeError.
QKeySequence keySequence(const Key& key);

}  // namespace tavimo::platform::qt
