#!/usr/bin/env bash
# Checks that every tracked C++ source is as clang-format (.clang-format) writes it; `make format`
# rewrites them. Prints clang-format's findings and exits 1 when a file differs; exits 77 (a
# skipped test) outside a git checkout or without clang-format.
#   tools/check_format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null || { echo "check_format: skipped, clang-format is missing"; exit 77; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "check_format: skipped, not a git checkout"; exit 77; }
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
