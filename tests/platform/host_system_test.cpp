// The operating system's side: the date text and opening a document.

#include <gtest/gtest.h>

#include <regex>

#include "platform/errors.h"
#include "platform/qt/host_system.h"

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

TEST(HostSystem, EndingTheProgramUnwindsToItsEntry) {
  HostSystem system;
  EXPECT_THROW(system.endProgram(), ProgramEnded);
}

}  // namespace
}  // namespace tavimo::platform::qt
