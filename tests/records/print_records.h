#pragma once
// Readable test failures for records: the four texts, not the object's bytes.

#include <ostream>

#include "shell/state.h"

namespace tavimo::shell {

inline void PrintTo(const BirthdayRecord& r, std::ostream* os) {
  *os << "{\"" << r.name << "\", \"" << r.year << "\", \"" << r.month << "\", \"" << r.day << "\"}";
}

}  // namespace tavimo::shell
