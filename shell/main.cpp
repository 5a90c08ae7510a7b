// tavimo32.exe: the biorhythm program. It takes no command line: not even the toolkit's own
// options reach the toolkit.

#include "platform/application.h"
#include "shell/main_loop.h"

int main(int, char** argv) {
  int argc = 1;
  return tavimo::platform::runApplication(argc, argv, tavimo::shell::runProgram);
}
