#pragma once
// A property of a fuzzing harness: when it does not hold, say which and stop with abort(), which
// libFuzzer reports as a crash and keeps the input for.

#include <cstdio>
#include <cstdlib>

#define TAVIMO_REQUIRE(condition)                                                                  \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                                \
    }                                                                                              \
  } while (false)
