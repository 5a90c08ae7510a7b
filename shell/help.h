#pragma once
// ヘルプ: the help file in the system's viewer, or the same pages in the program's own window.

#include "shell/program.h"

namespace tavimo::shell {

// Opens the help file in the viewer the system has registered for it, without waiting; where none
// is registered, the same pages in the program's own help window. A missing help file, or a
// missing folder of pages when the help window is the road, is a runtime error.
void openHelp(Program& p);

}  // namespace tavimo::shell
