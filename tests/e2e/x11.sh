# Sourced by the real-window scripts: a virtual X server of their own and a patient window search.

# start_xvfb WORK [COMMAND_PREFIX...]: starts Xvfb (through the prefix, e.g. a function that runs
# it as another user) on a display number it picks itself and reports on a descriptor, so that
# scripts started together never race for one display; sets DISPLAY and xvfb_pid, and waits until
# the server answers. Its output goes to WORK/xvfb.log. The server never resets (-noreset), as a
# desktop's never does: by default it resets when its last client leaves, which is the check
# here, just as the program connects; with a score of servers starting at once (two suites side by
# side) the program was then refused now and then ("DISPLAY=:N cannot be opened"), though the
# server had just answered and answered again after. The resources xrdb sets stay, too.
start_xvfb() {
  local work=$1
  shift
  : >"$work/display"
  "$@" Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb on $DISPLAY does not answer" >&2
  return 1
}

# list_windows SEARCH_ARGS...: every window `xdotool search SEARCH_ARGS` finds, one a line (none
# is no failure). A search that died of a window vanishing (below) is made again.
list_windows() {
  local found errors
  errors=$(mktemp)
  for _ in $(seq 20); do
    found=$(xdotool search "$@" 2>"$errors") || true
    if ! grep -q 'X Error' "$errors"; then
      rm -f "$errors"
      [ -z "$found" ] || echo "$found"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$errors"
  return 1
}

# find_window SECONDS SEARCH_ARGS...: prints the first window `xdotool search SEARCH_ARGS` finds,
# looking again every 0.2 s; fails when none showed within SECONDS, or at once when the program the
# script started ($app_pid, when set) has ended, as then none will. The wait follows the program,
# not a clock: SECONDS is only the bound for a program that hangs, as long as a machine busy with
# the rest of the suite may need (the window tests run beside builds and other windows). Debian
# 12's xdotool ends with BadWindow when any window on the display vanishes while it walks the
# window tree (a viewer starting or one just killed), so one `search --sync` can fail for a window
# that is there: a failed search here only means "look again".
find_window() {
  local seconds=$1 found=""
  shift
  local deadline=$((SECONDS + seconds))
  while :; do
    found=$(xdotool search "$@" 2>/dev/null | head -1) || found=""
    [ -n "$found" ] && { echo "$found"; return 0; }
    if [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; then
      echo "the program ended before its window showed" >&2
      return 1
    fi
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.2
  done
}
# How long a window of a running program may take to show on a loaded machine (find_window).
window_patience=90

# The path of faketime's library, empty when faketime is missing.
faketime_library() {
  ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1
}

# at_date "YYYY-MM-DD HH:MM:SS" COMMAND...: runs the command (exec) with the clock starting at that
# time and running on, as `faketime DATE` does, but through faketime's library alone: the faketime
# wrapper, when killed, leaves its named semaphore in /dev/shm, and a later wrapper that gets the
# same process id refuses to start ("sem_open: File exists").
at_date() {
  local date=$1
  shift
  FAKETIME="@$date" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$(faketime_library)" exec "$@"
}

. "$(dirname "${BASH_SOURCE[0]}")/../support/missing_tool.sh"

# need_tools TOOL...: skips the test (exit 77) when a tool or faketime's library is missing, and
# fails it where tools/setup --test has run.
need_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || missing_tool e2e "$tool is missing"
  done
  [ -n "$(faketime_library)" ] || missing_tool e2e "faketime is missing"
}

# begin_window_test: a fresh folder $work for the test, removed at its end together with the
# program (app_pid) and the X server (xvfb_pid) it started.
begin_window_test() {
  work=$(mktemp -d)
  xvfb_pid="" app_pid=""
  trap end_window_test EXIT
}
end_window_test() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
