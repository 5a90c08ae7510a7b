// tavimo32.exe: the biorhythm program. It takes no command line.

#include "platform/application.h"
#include "shell/main_loop.h"

int main(int argc, char** argv) {
  return tavimo::platform::runApplication(argc, argv, tavimo::shell::runProgram);
}
