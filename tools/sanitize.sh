#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# and runs it. Any sanitizer report fails the test that shows it, and so this script.
#   tools/sanitize.sh            configure, build, run every test but the help file check
#   BUILD_ASAN=dir JOBS=n        another build folder, another number of parallel jobs
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_ASAN:-build-asan}
jobs=${JOBS:-$(nproc)}

tools/setup

# GCC's instrumented code gives false -Wmaybe-uninitialized warnings (its manual says so; here from
# inside <regex>); the ordinary build keeps that warning.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
flags+=" -Wno-maybe-uninitialized"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null

# The build runs the test programs to list their tests, so the options hold from here on. Leak
# detection stays on: nothing of Qt, fontconfig or the tests leaks, so no suppressions are needed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" -j "$jobs"

# Not here: the help document check (no code of ours runs in it), the real-window tests (they
# need an X server and run in `make test`), and the package builds, which build the program
# again with Debian's flags, not the sanitizers', so that these add nothing to them.
cd "$build"
ctest --output-on-failure -j "$jobs" -E '^help_document$|^e2e[._]|^package\.(reproducible|deb_and_archive)$'
