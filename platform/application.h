#pragma once
// The program's entry into the platform: sets up the toolkit, then runs the program with the
// form runtime and the system. Needs no Qt from its callers.

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace tavimo::platform {

using ProgramBody = std::function<void(FormRuntime&, System&)>;

// Returns the process's exit status: 0 when the user ended the program (the exit button, the
// main window's close box), 1 after the error stop or a failure before it was in place.
int runApplication(int argc, char** argv, const ProgramBody& body);

// The same for a program without windows: the forms are built off screen, never shown.
using ToolBody = std::function<int(FormRuntime&)>;
int runHeadless(int argc, char** argv, const ToolBody& body);

// The operating system's services (the local date, the executable's path, the viewer).
std::unique_ptr<System> hostSystem();

}  // namespace tavimo::platform
