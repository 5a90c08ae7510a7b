#pragma once
// Help and the error stop.

#include "shell/program.h"

namespace tavimo::shell {

// Opens the help file in the viewer the system has registered for it, without waiting; where none
// is registered, the same pages in the program's own help window. A missing help file, or a
// missing folder of pages when the help window is the road, is a runtime error.
void openHelp(Program& p);

// Every runtime error ends here: the data form loses its always-on-top state, the message box
// エラー発生 is shown, and the program ends whatever the answer.
[[noreturn]] void errorStop(Program& p);

}  // namespace tavimo::shell
