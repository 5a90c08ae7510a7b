#pragma once
// The month step of <<前月 and 翌月>>: one month back or forward, shown in the Western calendar.

#include "shell/program.h"

namespace tavimo::shell {

enum class Direction { Back, Forward };

void stepMonth(Program& p, Direction direction);

}  // namespace tavimo::shell
