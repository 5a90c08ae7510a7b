#!/usr/bin/env bash
# Two people in a real window under Xvfb, driven with xdotool from the keyboard as a user would:
# 表示, then 相性を見る from the chart's menu, a kept person chosen with the arrows, 表示 with
# Enter, グラフに重ねる with Space, Esc; the window's chart must then be tavimo-chart's with
# --partner pixel for pixel, and stay so on the next month. Resting the pointer on a date column
# shows a tip.
# Usage: partner_window.sh BIN_DIR   (the folder of tavimo32.exe and tavimo-chart)
set -euo pipefail

bin=$(cd "${1:?usage: partner_window.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/x11.sh"
. "$(dirname "$0")/window_chart.sh"
. "$(dirname "$0")/program_folder.sh"
need_tools Xvfb xdotool xdpyinfo xwininfo import compare iconv
begin_window_test
fail() { echo "e2e: FAILED: $*"; exit 1; }

start_xvfb "$work" || fail "no X display"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Three kept people, one of them on a day that is not there; the rest empty.
app="$work/app"
program_folder "$app" '"山田花子","1985","3","15"' '"佐藤","1992","1","1"' '"閏年","1900","2","29"'

today=2024-06-10
(cd "$app" && at_date "$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') || fail "no main window"
sleep 0.5

click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep 0.2; }

# The drawing surface below the controls, the partner's legend line among it.
chart() {  # png month [more options]
  local png=$1 month=$2
  shift 2
  "$bin/tavimo-chart" --birth 1990-05-15 --month "$month" --today "$today" --png "$png" "$@"
}

# 1. The person's own chart.
click "$wid" 420 68
xdotool type --delay 40 1990
xdotool key Tab
xdotool type --delay 40 5
xdotool key Tab
xdotool type --delay 40 15
click "$wid" 160 56
chart "$work/plain.png" 2024-06
expect_chart plain "$work/plain.png"

# 2. 相性を見る from the menu: 佐藤 (the second row), Enter, Space on the check box, Esc.
click "$wid" 300 300 3
xdotool key a
dialog=$(find_window "$window_patience" --name '^相性を見る$') || fail "no dialog"
sleep 0.3
xdotool key Down Return
sleep 0.2
xdotool key Tab space
sleep 0.2
import -window "$dialog" "$work/dialog.png"
xdotool key Escape
chart "$work/overlaid.png" 2024-06 --partner 1992-01-01 --partner-name 佐藤
expect_chart overlaid "$work/overlaid.png"
echo "e2e: the partner's curves drawn over the chart as tavimo-chart --partner draws them"

# 3. The next month keeps them.
click "$wid" 160 87
chart "$work/next.png" 2024-07 --partner 1992-01-01 --partner-name 佐藤
expect_chart next "$work/next.png"
echo "e2e: the next month of the same person keeps the partner"

# 4. The pointer resting on the 15th's column (x 347 to 362) shows a tip: a window of its own.
before=$(list_windows --onlyvisible --name '' | wc -l)
click "$wid" 354 300
xdotool mousemove --window "$wid" 355 301
shown=""
for _ in $(seq 30); do
  sleep 0.2
  [ "$(list_windows --onlyvisible --name '' | wc -l)" -gt "$before" ] && { shown=1; break; }
done
[ -n "$shown" ] || fail "no tip over the chart's date column"
import -window root "$work/tip.png"
echo "e2e: a tip over the date column"

# 5. 終了, then OK.
click "$wid" 256 88
sleep 0.5
xdotool key Return
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
[ -n "${E2E_KEEP:-}" ] && cp "$work"/dialog.png "$work"/tip.png "$work"/overlaid-shot.png "$E2E_KEEP"/
echo "e2e: 3 passed, 0 failed"
