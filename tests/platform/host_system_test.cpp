// The operating system's side: the date text and opening a document.

#include "platform/qt/host_system.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/errors.h"

namespace tavimo::platform::qt {
namespace {

TEST(HostSystem, TheDateTextHasTenCharacters) {
  HostSystem system;
  EXPECT_TRUE(std::regex_match(system.localDateText(), std::regex(R"(\d{4}/\d{2}/\d{2})")));
}

TEST(HostSystem, AMissingDocumentIsARuntimeError) {
  HostSystem system;
  EXPECT_THROW(system.openDocument("/nonexistent/tavimo.chm"), RuntimeError);
  EXPECT_THROW(system.openDocument("/tmp"), RuntimeError);  // a folder is no document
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
