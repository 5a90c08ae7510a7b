#pragma once
// The main loop: one event delivered per pass, then the request codes acted on. Every action
// ends at the restart point.

#include "shell/program.h"

namespace tavimo::shell {

class MainLoop {
 public:
  explicit MainLoop(Program& p) : p_(p) {}

  // The restart point: the weekday counter starts again for the next chart.
  void restart();
  // One pass. True when it acted on a request (the caller then goes to the restart point).
  bool pass();
  // Passes until the program ends (through ProgramEnded); waits while nothing is queued.
  [[noreturn]] void run();

 private:
  void actOnMainRequest();
  void keepYearLimitsInStep();

  Program& p_;
};

// Start-up, then the main loop, with the error stop around everything after the file paths.
void runProgram(platform::FormRuntime& runtime, platform::System& system);

}  // namespace tavimo::shell
