#!/usr/bin/env bash
# The built help file in the two viewers a Debian desktop offers for it, xchm and kchmviewer,
# each under an Xvfb of its own: the first page must be shown rendered, not as its HTML source.
# The page's table heading row has a background of its own colour (#e6ecf7): rendered, the
# screenshot holds a band of it; shown as source (text on white) it holds none.
# Usage: help_viewers.sh BIN_DIR   (the folder of tavimo.chm)   Skipped (77) without a viewer,
# where tools/setup --test has not run.
set -euo pipefail

bin=$(cd "${1:?usage: help_viewers.sh BIN_DIR}" && pwd)
chm="$bin/tavimo.chm"
. "$(dirname "$0")/../support/missing_tool.sh"
for tool in Xvfb xdotool xdpyinfo import convert xchm kchmviewer; do
  command -v "$tool" >/dev/null || missing_tool help "$tool is missing"
done
fail() { echo "help: FAILED: $*"; exit 1; }
[ -f "$chm" ] || fail "$chm is missing"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/x11.sh"
XVFB_SCREEN=1280x1024x24 start_xvfb "$work" || fail "no X display"
pids+=("$xvfb_pid")
unset QT_QPA_PLATFORM
# A home of its own: the viewers keep their settings (last page, window size) there.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

heading='#E6ECF7'
heading_pixels() {  # screenshot: pixels of the heading row's colour
  convert "$1" -fill black +opaque "$heading" -fill white -opaque "$heading" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The check itself must see the difference: a page shown as source has none of the colour.
convert -size 900x200 xc:white -font DejaVu-Sans-Mono -pointsize 14 -fill black -annotate +10+20 \
  "<html><body><table><tr bgcolor=\"$heading\"><th>X</th></tr></table></body></html>" "$work/source.png"
[ "$(heading_pixels "$work/source.png")" = 0 ] || fail "a page shown as source would pass the check"

check_viewer() {  # name command...
  local name=$1 wid="" n=0
  shift
  "$@" "$chm" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  wid=$(find_window "$window_patience" --onlyvisible --pid "$pid") || fail "$name: no window: $(tail -5 "$work/$name.log")"
  xdotool windowsize "$wid" 1200 1000 windowmove "$wid" 0 0 || true
  # Rendering takes a moment after the window appears, many seconds on a loaded machine: look
  # again until the band shows, for up to a minute.
  for _ in $(seq 120); do
    sleep 0.5
    import -window root "$work/$name.png"
    n=$(heading_pixels "$work/$name.png")
    [ "$n" -ge 2000 ] && break
  done
  # Gone before the next viewer starts: its windows vanishing then would only slow the search.
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$n" -lt 2000 ]; then
    mkdir -p "${HELP_SHOTS:-$work}" && cp "$work/$name.png" "${HELP_SHOTS:-$work}/" 2>/dev/null || true
    fail "$name shows the first page of $chm as source, or not at all ($n heading pixels)"
  fi
  [ -n "${HELP_SHOTS:-}" ] && mkdir -p "$HELP_SHOTS" && cp "$work/$name.png" "$HELP_SHOTS/"
  echo "help: $name renders the first page ($n heading pixels)"
}

check_viewer xchm xchm
check_viewer kchmviewer kchmviewer
