#pragma once
// The error stop, where every runtime error ends.

#include <cstdio>
#include <exception>

#include "shell/program.h"

namespace tavimo::shell {

// Every runtime error ends here: the data form loses its always-on-top state, the message box
// エラー発生 is shown, and the program ends whatever the answer.
[[noreturn]] void errorStop(Program& p);

// The one line on standard error (`out`) that goes with the error stop for a failure the user
// can act on: a symbolic link refused because it belongs to another user, named with its
// owner, as tavimo-chart names it. Nothing for any other failure.
void reportStopCause(const std::exception& failure, std::FILE* out);

}  // namespace tavimo::shell
