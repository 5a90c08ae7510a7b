#pragma once
// The error stop, where every runtime error ends.

#include "shell/program.h"

namespace tavimo::shell {

// Every runtime error ends here: the data form loses its always-on-top state, the message box
// エラー発生 is shown, and the program ends whatever the answer.
[[noreturn]] void errorStop(Program& p);

}  // namespace tavimo::shell
