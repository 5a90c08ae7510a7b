#pragma once
// Readable test failures for records: the four texts, not the object's bytes.

#include <ostream>

#include "core/state.h"

namespace tavimo::core {

inline void PrintTo(const BirthdayRecord& r, std::ostream* os) {
  *os << "{\"" << r.name << "\", \"" << r.year << "\", \"" << r.month << "\", \"" << r.day << "\"}";
}

}  // namespace tavimo::core
