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

// A symbolic link that is not followed: it belongs to another user than the one who runs the
// program and root. The text names the link; `owner` names its owner, for the line the program
// writes on its standard error.
class LinkRefused : public RuntimeError {
 public:
  LinkRefused(const std::string& link, const std::string& owner)
      : RuntimeError("the symbolic link " + link + " belongs to another user"),
        link_(link),
        owner_(owner) {}
  const std::string& link() const { return link_; }
  const std::string& owner() const { return owner_; }

 private:
  std::string link_;
  std::string owner_;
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
