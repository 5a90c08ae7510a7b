#pragma once
// The two ways control leaves a handler or a drawing step early.

#include <stdexcept>
#include <string>

namespace tavimo::platform {

// Any failure of a platform operation (a file, the viewer, a missing control). The shell's
// error stop catches it; the text is for tests and debugging only, the user sees one fixed message.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& what) : std::runtime_error(what) {}
};

// How the program ends: the process's exit status, so that scripts and session managers can tell
// a failure from a user's exit.
enum class Ending { Normal = 0, AfterError = 1 };

// Thrown by System::endProgram: unwinds to the program's entry, which then exits with the status
// of its ending.
struct ProgramEnded {
  Ending ending = Ending::Normal;
};

}  // namespace tavimo::platform
