#pragma once
// Help and the error stop.

#include "shell/program.h"

namespace tavimo::shell {

// Opens the help file in the system's viewer, without waiting; where no viewer takes it, the same
// pages as HTML in the browser. Help that opens neither way is a runtime error.
void openHelp(Program& p);

// Every runtime error ends here: the data form loses its always-on-top state, the message box
// エラー発生 is shown, and the program ends whatever the answer.
[[noreturn]] void errorStop(Program& p);

}  // namespace tavimo::shell
