#!/usr/bin/env bash
# ヘルプ on a desktop with no viewer for .chm files (a home and data folders of its own, whatever
# viewers the machine has): the program's own help window opens on the first page, rendered; a
# second ヘルプ raises the same window; Esc closes it; the main window stays, with what was typed
# in its boxes, and still draws the chart tavimo-chart draws.
# Usage: help_window.sh BIN_DIR   (the folder of tavimo32.exe, tavimo.chm, tavimo-help/)
# HELP_SHOTS=DIR keeps the screenshot of the help window there.
set -euo pipefail

bin=$(cd "${1:?usage: help_window.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/../support/missing_tool.sh"
for tool in Xvfb xdotool xdpyinfo import convert compare; do
  command -v "$tool" >/dev/null || missing_tool "help window" "$tool is missing"
done
fail() { echo "help window: FAILED: $*"; exit 1; }
for f in tavimo32.exe tavimo-chart tavimo.chm tavimo-help/index.htm; do
  [ -e "$bin/$f" ] || fail "$bin/$f is missing"
done

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/x11.sh"
. "$(dirname "$0")/window_chart.sh"
[ -n "$(faketime_library)" ] || missing_tool "help window" "faketime is missing"
XVFB_SCREEN=1600x800x24 start_xvfb "$work" || fail "no X display"
unset QT_QPA_PLATFORM

# A desktop that knows no viewer for the help file: its own home, configuration and data folders,
# none of them with an application or a MIME association.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_DIRS="$work/etc-xdg" XDG_DATA_DIRS="$work/share" XDG_RUNTIME_DIR="$work/runtime"
unset XDG_CURRENT_DESKTOP BROWSER
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_DIRS"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if command -v xdg-mime >/dev/null; then
  viewer=$(xdg-mime query default application/vnd.ms-htmlhelp 2>/dev/null || true)
  [ -z "$viewer" ] || fail "the test's desktop still has a viewer for .chm files: $viewer"
fi

# The program in a folder of its own, with its help beside it.
app="$work/app"
mkdir "$app"
cp "$bin/tavimo32.exe" "$bin/tavimo.chm" "$app/"
cp -r "$bin/tavimo-help" "$app/"
today=2024-03-15
(cd "$app" && at_date "$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!

find_windows() { list_windows --onlyvisible --name "$1"; }  # title-regex
wait_window() { find_window "$window_patience" --onlyvisible --name "$1"; }   # title-regex
wait_no_window() {                                            # title-regex
  for _ in $(seq 50); do
    [ -z "$(find_windows "$1")" ] && return 0
    sleep 0.2
  done
  return 1
}
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

main_title='^Tavimo3\.2$' help_title='^Tavimo ヘルプ$'
wid=$(wait_window "$main_title") || fail "no main window"
sleep 0.5

# A birth date typed into the boxes, not yet drawn: ヘルプ must leave it as it is.
click "$wid" 420 68
xdotool type --delay 40 1990
xdotool key Tab
xdotool type --delay 40 5
xdotool key Tab
xdotool type --delay 40 15

# 1. ヘルプ: the help window on the first page. Moved beside the main window (there is no window
# manager to place it), then shot once it shows the page rendered: the contents table's heading
# row has a background of its own colour (#e6ecf7); a page shown as source has none of it.
click "$wid" 288 56
hid=$(wait_window "$help_title") || fail "no help window after ヘルプ"
alive
xdotool windowmove "$hid" 660 0 2>/dev/null || true
heading_pixels() {
  convert "$1" -fill black +opaque '#E6ECF7' -fill white -opaque '#E6ECF7' -format '%[fx:int(mean*w*h+0.5)]' info:
}
n=0
for _ in $(seq 40); do
  sleep 0.25
  import -window "$hid" "$work/help.png" 2>/dev/null || continue
  n=$(heading_pixels "$work/help.png")
  [ "$n" -ge 2000 ] && break
done
[ -n "${HELP_SHOTS:-}" ] && mkdir -p "$HELP_SHOTS" && cp "$work/help.png" "$HELP_SHOTS/help_window.png"
[ "$n" -ge 2000 ] || fail "the help window does not show the first page rendered ($n heading pixels)"
echo "help window: ヘルプ opens the help window on the first page ($n heading pixels)"

# 2. ヘルプ again: the same window, no second one.
click "$wid" 288 56
sleep 0.5
alive
[ "$(find_windows "$help_title" | wc -l)" = 1 ] || fail "a second ヘルプ opened a second window"
[ "$(find_windows "$help_title")" = "$hid" ] || fail "a second ヘルプ replaced the help window"
echo "help window: a second ヘルプ keeps the one window"

# 3. Esc in the help window closes it; the main window stays.
xdotool windowfocus --sync "$hid" 2>/dev/null || xdotool windowfocus "$hid"
sleep 0.2
xdotool key Escape
wait_no_window "$help_title" || fail "Esc did not close the help window"
alive
[ -n "$(find_windows "$main_title")" ] || fail "the main window went with the help window"
echo "help window: Esc closes it, the main window stays"

# 4. 表示: the date typed before ヘルプ is still there, and drawn as tavimo-chart draws it.
click "$wid" 160 56
"$bin/tavimo-chart" --birth 1990-05-15 --month 2024-03 --today "$today" --png "$work/expected.png"
for _ in $(seq 30); do
  import -window "$wid" "$work/main.png"
  same_chart "$work/main.png" "$work/expected.png" >/dev/null && break
  sleep 0.2
done
same_chart "$work/main.png" "$work/expected.png" || fail "after the help, 表示 does not draw the typed date's chart"
alive
echo "help window: the typed date survives the help and is drawn as tavimo-chart draws it"
