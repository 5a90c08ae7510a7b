#!/usr/bin/env bash
# The program on an X11 desktop scaled by Xft.dpi, as GNOME on X11 sets it (192 at 200%, 144 at
# 150%), under Xvfb and driven with xdotool: the window is as many device pixels larger as Qt 6
# programs there are, and its chart is the one `tavimo-chart --scale` draws, pixel for pixel.
# Both forms are fixed-size in their X11 size hints (minimum and maximum equal), so that a
# tiling window manager floats them.
# Usage: x11_scaled.sh BIN_DIR   (the folder of tavimo32.exe and tavimo-chart)
set -euo pipefail

bin=$(cd "${1:?usage: x11_scaled.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/../support/missing_tool.sh"
for tool in Xvfb xdotool xdpyinfo xwininfo xprop xrdb import compare iconv; do
  command -v "$tool" >/dev/null || missing_tool x11_scaled "$tool is missing"
done
# The date fixed by libfaketime itself: the faketime wrapper leaves a semaphore named by its
# process id in /dev/shm when it is killed, and a later wrapper given that id fails.
faketime_lib=$(compgen -G "/usr/lib/*/faketime/libfaketime.so.1" | head -1) ||
  missing_tool x11_scaled "libfaketime is missing"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
stop_app() {
  # The program runs in a process group of its own, with what it may have started.
  [ -n "$app_pid" ] && kill -- -"$app_pid" 2>/dev/null || true
  app_pid=""
}
cleanup() {
  stop_app
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

check_name=x11_scaled
. "$(dirname "$0")/../support/check.sh"
. "$(dirname "$0")/x11.sh"
. "$(dirname "$0")/window_chart.sh"
. "$(dirname "$0")/program_folder.sh"
XVFB_SCREEN=2560x1600x24 start_xvfb "$work" || { echo "x11_scaled: FAILED: no X display"; exit 1; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME="$work/data"

app="$work/app"
program_folder "$app" '"山田花子","1985","3","15"'

today=2024-03-15
export FAKETIME_DONT_FAKE_MONOTONIC=1

# px SCALE N: N logical pixels at the scale, rounded down.
px() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%d", n * s + 1e-9 }'; }
# size SCALE W H: a window's size in device pixels, rounded as Qt rounds it.
size() { awk -v s="$1" -v w="$2" -v h="$3" 'BEGIN { printf "%dx%d", w * s + 0.5, h * s + 0.5 }'; }
# min=max size hints of a window, "WIDTHxHEIGHT" when they are equal.
fixed_size() {
  local hints min max
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  min=$(sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
  max=$(sed -n 's/.*program specified maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
  if [ -n "$min" ] && [ "$min" = "$max" ]; then echo "$min"; else echo "min ${min:-none} max ${max:-none}"; fi
}
size_of() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
click() {  # window scale x y (logical)
  xdotool mousemove --window "$1" "$(px "$2" "$3")" "$(px "$2" "$4")" click 1
  sleep 0.2
}

for case in "192 2" "144 1.5"; do
  read -r dpi scale <<<"$case"
  for _ in $(seq 50); do
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    xrdb -query | grep -q "^Xft.dpi:[[:space:]]*$dpi\$" && break
    sleep 0.1
  done
  (cd "$app" && LD_PRELOAD="$faketime_lib" FAKETIME="@$today 12:00:00" exec setsid ./tavimo32.exe) \
    >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') ||
    { echo "x11_scaled: FAILED: no main window: $(cat "$work/app.log")"; exit 1; }
  sleep 0.5
  check "Xft.dpi $dpi: the main window's size in device pixels" \
    "$(size "$scale" 640 521)" "$(size_of "$wid")"
  check "Xft.dpi $dpi: the main window fixed in its size hints" \
    "$(size "$scale" 640 521)" "$(fixed_size "$wid")"

  click "$wid" "$scale" 420 68
  xdotool type --delay 40 1990
  xdotool key Tab
  xdotool type --delay 40 5
  xdotool key Tab
  xdotool type --delay 40 15
  click "$wid" "$scale" 160 56
  "$bin/tavimo-chart" --birth 1990-05-15 --month 2024-03 --today "$today" --scale "$scale" \
    --png "$work/expected.png"
  result=""
  for _ in $(seq 30); do
    import -window "$wid" "$work/shot.png"
    result=$(same_chart "$work/shot.png" "$work/expected.png" "$scale" && echo same) && break
    sleep 0.2
  done
  check "Xft.dpi $dpi: the chart is tavimo-chart --scale $scale's" same "$result"

  # The data form, made always-on-top (a new native window on X11), keeps its fixed size.
  click "$wid" "$scale" 60 56
  did=$(find_window "$window_patience" --name '^Birthday Data$') || { echo "x11_scaled: FAILED: no data form"; exit 1; }
  sleep 0.5
  did=$(find_window "$window_patience" --name '^Birthday Data$')
  check "Xft.dpi $dpi: the data form fixed in its size hints" \
    "$(size "$scale" 460 335)" "$(fixed_size "$did")"
  stop_app
  sleep 0.3
done

[ "$failures" -eq 0 ] || { echo "x11_scaled: $failures checks FAILED"; exit 1; }
echo "x11_scaled: all checks passed"
