#!/usr/bin/env bash
# The program as a screen reader finds it: the real program in a real window under Xvfb, with the
# AT-SPI stack (at-spi-bus-launcher and at-spi2-registryd on a D-Bus session of its own), read by
# pyatspi. Checks every box's name and labels, the radio buttons' and their groups' names, the
# windows' role and names (the data form's Japanese one), the chart's name and description for a
# fixed date against tavimo-chart's day table, the day list's table, its heads and every cell
# against the same table, the partner dialog's list, cells and result, and the help window as F1
# opens it: active, its page with the focus, page and topics named, its buttons Tab stops
# (tests/e2e/accessible_tree.py). The trees read are kept in the log on a failure.
# Usage: accessibility.sh BIN_DIR   (the folder of tavimo32.exe and tavimo-chart)
set -euo pipefail

bin=$(cd "${1:?usage: accessibility.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/../support/missing_tool.sh"
skip() { missing_tool accessibility "$1"; }
for tool in Xvfb xdpyinfo xdotool dbus-run-session iconv; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
# The date is fixed through faketime's library (at_date in x11.sh).
ls /usr/lib/*/faketime/libfaketime.so.1 >/dev/null 2>&1 || skip "faketime is missing"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is missing"
# Debian's own Python: pyatspi is its package, not another interpreter's on the PATH.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"

# A session bus and runtime folder of our own (own_session.sh).
. "$(dirname "$0")/own_session.sh"
own_session TAVIMO_A11Y_SESSION "$0" "$@"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*"
  [ -s "$work/tree.txt" ] && { echo "--- the trees read:"; cat "$work/tree.txt"; }
  [ -s "$work/app.log" ] && { echo "--- the program's output:"; cat "$work/app.log"; }
  exit 1
}

. "$(dirname "$0")/x11.sh"
. "$(dirname "$0")/program_folder.sh"
start_xvfb "$work" || fail "no X display"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME="$work/data"
# Qt serves AT-SPI only when a screen reader is said to run; here no desktop says so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset AT_SPI_BUS_ADDRESS  # the accessibility bus is the one our session bus starts

# The day tables the description is checked against, from the chart's own tool.
for month in 03 04; do
  "$bin/tavimo-chart" --birth 1985-03-15 --month "2024-$month" --today 2024-03-15 \
    --days "$work/days-$month.jsonl" --days-format json || fail "tavimo-chart --days"
done

# The program in a folder of its own, with its help and a data file of two records (CR LF), the
# partner dialog's rows.
app="$work/app"
program_folder "$app" '"山田花子","1985","3","15"' '"鈴木一郎","1990","5","1"'
cp -r "$bin/tavimo.chm" "$bin/tavimo-help" "$app/"

# The date fixed at its start, the clock running on from there; on a desktop with no viewer for
# the help file, so that F1 opens the program's own help window (help_window.sh).
mkdir -p "$work/etc-xdg" "$work/share"
(cd "$app" && XDG_CONFIG_DIRS="$work/etc-xdg" XDG_DATA_DIRS="$work/share" \
  at_date "2024-03-15 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!

/usr/bin/python3 "$(dirname "$0")/accessible_tree.py" "$work/tree.txt" \
  "$work/days-03.jsonl" "$work/days-04.jsonl" || fail "the accessible tree"
echo "e2e: the accessible tree: ok"
