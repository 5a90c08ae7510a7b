#pragma once
// One palette object for each set of colours the forms' controls are drawn in. Qt's style keys
// the button images it keeps in its pixmap cache on the palette's cache key, and every widget's
// palette is a copy of its own with a key of its own: without sharing, each new form adds its
// buttons' images again, until the cache is full.

#include <QPalette>

namespace tavimo::platform::qt {

// The kept palette equal to this one (the same brush in every group and role), this one kept
// when none is. Equal palettes draw the same pixels: only the cache key differs.
const QPalette& sharedPalette(const QPalette& palette);

}  // namespace tavimo::platform::qt
