#pragma once
// What every routine of the shell works with: the shared state and the platform.

#include "core/state.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace tavimo::shell {

struct Program {
  Program(platform::FormRuntime& r, platform::System& s, platform::Files& f)
      : runtime(r), system(s), files(f) {}

  core::State state;
  platform::FormRuntime& runtime;
  platform::System& system;
  platform::Files& files;              // the birthday data file
  platform::Form* mainForm = nullptr;  // exists from start to end
  platform::HandlerTable handlers;

  platform::Form& main() { return *mainForm; }
};

}  // namespace tavimo::shell
