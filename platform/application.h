#pragma once
// The program's entry into the platform: sets up the toolkit, then runs the program with the
// form runtime and the system. Needs no Qt from its callers.

#include <functional>

#include "platform/runtime.h"

namespace tavimo::platform {

using ProgramBody = std::function<void(FormRuntime&, System&)>;

// Returns the process's exit status: 0 when the program ended through System::endProgram or
// the main window's close box.
int runApplication(int argc, char** argv, const ProgramBody& body);

}  // namespace tavimo::platform
