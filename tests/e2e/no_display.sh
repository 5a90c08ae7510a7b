#!/usr/bin/env bash
# The program started where there is no display (ssh, a console, cron): one line that says what
# it needs and which variable to set, exit status 1, no abort and none of the toolkit's own texts.
# Usage: no_display.sh BIN_DIR   (the folder of tavimo32.exe)
set -euo pipefail

bin=$(cd "${1:?usage: no_display.sh BIN_DIR}" && pwd)
check_name=no_display
. "$(dirname "$0")/../support/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A display number no server has.
free=""
for n in $(seq 300 400); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then free=":$n"; break; fi
done

# case | environment | what the line must say
cases=(
  "nothing set|-u DISPLAY -u WAYLAND_DISPLAY|set DISPLAY (X11) or WAYLAND_DISPLAY"
  "a display no server has|-u WAYLAND_DISPLAY DISPLAY=$free|DISPLAY=$free cannot be opened"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment expected <<<"$entry"
  status=0
  # shellcheck disable=SC2086 # the environment is words for env
  (cd "$work" && env -u QT_QPA_PLATFORM $environment XDG_RUNTIME_DIR="$work/runtime" \
    "$bin/tavimo32.exe") >"$work/out" 2>"$work/err" || status=$?
  check "$name: exit status" 1 "$status"
  check "$name: lines on standard error" 1 "$(wc -l <"$work/err")"
  check "$name: says what it needs" yes "$(grep -q "^tavimo: needs a graphical display.*$expected" \
    "$work/err" && echo yes || echo "no: $(head -c 300 "$work/err")")"
  check "$name: nothing on standard output" 0 "$(wc -c <"$work/out")"
done
[ "$failures" -eq 0 ] || exit 1
echo "no_display: all checks passed"
