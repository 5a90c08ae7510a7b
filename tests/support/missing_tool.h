#pragma once
// A tool a test needs is missing. Where tools/setup --test has put every package the tests need,
// that is a failure: the tool is there and the test failed to find it, or the build missed it.
// Elsewhere (a machine set up only to build) the test is skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tavimo::testing {

inline bool testPackagesInstalled() {
  const std::string command =
      std::string("'") + TAVIMO_SOURCE_DIR + "/tools/setup' --check --test >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace tavimo::testing

// Ends the test (FAIL or GTEST_SKIP return from it): WHAT is streamed, as "pdftoppm is missing".
#define TAVIMO_MISSING_TOOL(what)                                                    \
  do {                                                                               \
    if (::tavimo::testing::testPackagesInstalled())                                  \
      FAIL() << what                                                                 \
             << ", though tools/setup --test has installed every package the tests " \
                "need";                                                              \
    GTEST_SKIP() << what << " (tools/setup --test installs it)";                     \
  } while (false)
