// The operating system's side: the date text, a document handed to its viewer, the ending.

#include "platform/qt/runtime/host_system.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/errors.h"

namespace tavimo::platform::qt {
namespace {

TEST(HostSystem, TheDateTextHasTenCharacters) {
  HostSystem system;
  EXPECT_TRUE(std::regex_match(system.localDateText(), std::regex(R"(\d{4}/\d{2}/\d{2})")));
}

// The viewer itself is the help's (tests/platform/qt/help/viewer_test.cpp): here, that a document
// reaches it.
TEST(HostSystem, AMissingDocumentIsARuntimeError) {
  HostSystem system;
  EXPECT_THROW(system.openDocument("/nonexistent/tavimo.chm", "application/vnd.ms-htmlhelp"),
               RuntimeError);
}

TEST(HostSystem, EndingTheProgramUnwindsToItsEntryWithItsEnding) {
  HostSystem system;
  for (Ending ending : {Ending::Normal, Ending::AfterError}) {
    try {
      system.endProgram(ending);
      ADD_FAILURE() << "endProgram returned";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.ending, ending);
    }
  }
}

}  // namespace
}  // namespace tavimo::platform::qt
