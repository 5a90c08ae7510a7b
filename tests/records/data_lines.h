#pragma once
// Data files for the tests, line by line: the line of an empty record, and files built of it.

#include <string>

namespace tavimo::testing {

inline const std::string kEmptyLine = "\"\",\"\",\"\",\"\"\r\n";

inline std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// `first`, then this many empty records' lines.
inline std::string lines(const std::string& first, int emptyLines) {
  return first + repeat(kEmptyLine, emptyLines);
}

}  // namespace tavimo::testing
