#!/usr/bin/env bash
# What a screen reader says: Orca 43 beside the real program under Xvfb, on a D-Bus session of its
# own with the AT-SPI stack, speaking through speech-dispatcher into Orca's own debug log, whose
# SPEECH OUTPUT lines are what a user hears. Driven from the keyboard alone, the date fixed, it
# checks that each request is followed by what it did: 表示, 翌月, 前月, 今月 and 選択・保存 say
# the month and the day's line (against tavimo-chart's day table), クリア says the chart is gone,
# the data form's Up and Down say the row and its name, the era keys the era, the partner dialog's
# Enter its result (against tavimo-chart --compatibility), F1 the help window and its page; and
# that the keypad's 9 (Orca's review key) reaches Orca and steps no month. Orca's log is kept in
# the output on a failure.
# Usage: speech.sh BIN_DIR   (the folder of tavimo32.exe and tavimo-chart)
set -euo pipefail

bin=$(cd "${1:?usage: speech.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/../support/missing_tool.sh"
skip() { missing_tool speech "$1"; }
for tool in Xvfb xdpyinfo xdotool dbus-run-session iconv orca flock; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
ls /usr/lib/*/faketime/libfaketime.so.1 >/dev/null 2>&1 || skip "faketime is missing"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is missing"
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || skip "speech-dispatcher is missing"

# A session bus and runtime folder of our own (own_session.sh).
. "$(dirname "$0")/own_session.sh"
own_session TAVIMO_SPEECH_SESSION "$0" "$@"

work=$(mktemp -d)
xvfb_pid="" app_pid="" orca_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null && wait "$orca_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "speech: FAILED: $*"
  if [ -s "$work/orca.log" ]; then
    echo "--- what Orca said:"
    # A line said may hold line breaks: the lines after it up to Orca's next entry are its own.
    awk '/SPEECH OUTPUT/ { on = 1; print; next } /^[0-9][0-9]:[0-9][0-9]:/ || /^[A-Z]/ { on = 0 }
         on { print }' "$work/orca.log"
  fi
  [ -n "${SPEECH_LOG:-}" ] && cp "$work/orca.log" "$SPEECH_LOG"
  [ -s "$work/orca.out" ] && { echo "--- Orca's output:"; cat "$work/orca.out"; }
  [ -s "$work/app.log" ] && { echo "--- the program's output:"; cat "$work/app.log"; }
  exit 1
}

. "$(dirname "$0")/x11.sh"
. "$(dirname "$0")/program_folder.sh"
start_xvfb "$work" || fail "no X display"
unset QT_QPA_PLATFORM AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_DATA_HOME="$work/home/data"
export XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$work/orca" "$work/etc-xdg" "$work/share"
# No desktop's settings: Orca's own defaults, kept in memory.
export GSETTINGS_BACKEND=memory
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Orca refuses to start beside another Orca of the same user anywhere on the machine: two runs of
# this test at once (two checkouts' suites) take turns. Its debug file is written in blocks; its
# own customization file, read at its start, makes it a line at a time, to be read as it speaks.
exec {orca_lock}>>"${TMPDIR:-/tmp}/tavimo-orca-$(id -u).lock"
flock "$orca_lock"
cat >"$work/orca/orca-customizations.py" <<'EOF'
import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
log="$work/orca.log"
orca -u "$work/orca" --debug-file "$log" >"$work/orca.out" 2>&1 &
orca_pid=$!

# spoken TEXT: how many of Orca's speech lines so far hold TEXT.
spoken() { grep -a 'SPEECH OUTPUT' "$log" 2>/dev/null | grep -cF -- "$1" || true; }
# wait_spoken TEXT [TIMES]: until Orca has said TEXT (that many times in all, 1 unless given). The
# bound is for a hang only: a machine busy with the suite may be slow to speak.
wait_spoken() {
  local text=$1 times=${2:-1}
  for _ in $(seq 300); do
    [ "$(spoken "$text")" -ge "$times" ] && return 0
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended"
    sleep 0.2
  done
  fail "Orca did not say \"$text\" (${times} times)"
}
wait_spoken "Screen reader on."

# The day lines said after each chart, from the chart tool's day table of the same date.
day_line() {  # birth month day today?
  "$bin/tavimo-chart" --birth "$1" --month "2024-$2" --today 2024-03-15 --days - --days-format json |
    /usr/bin/python3 -c '
import json, sys
month, day, today = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] == "today"
row = [json.loads(l) for l in sys.stdin][day - 1]
print("バイオリズムグラフ 2024年%d月、%d月%d日%s 身体 %d%%、感情 %d%%、知性 %d%%" % (
    month, month, day, "(今日)" if today else "", row["physical"], row["sensitivity"],
    row["intellectual"]))' "$2" "$3" "$4"
}
march=$(day_line 1985-03-15 03 15 today) || fail "tavimo-chart --days"
april=$(day_line 1985-03-15 04 1 no) || fail "tavimo-chart --days"
together=$("$bin/tavimo-chart" --birth 1985-03-15 --partner 1990-05-01 --compatibility) ||
  fail "tavimo-chart --compatibility"

# The program in a folder of its own, with two records, the date fixed at its start.
app="$work/app"
program_folder "$app" '"山田花子","1985","3","15"' '"鈴木一郎","1990","5","1"'
cp -r "$bin/tavimo.chm" "$bin/tavimo-help" "$app/"
# On a desktop with no viewer for the help file (help_window.sh), so that F1 opens the program's
# own help window (Orca keeps the system's folders, for its settings' schemas).
(cd "$app" && XDG_CONFIG_DIRS="$work/etc-xdg" XDG_DATA_DIRS="$work/share" \
  at_date "2024-03-15 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') || fail "no main window"
xdotool windowfocus --sync "$wid"
wait_spoken "Tavimo3.2 frame."
key() { xdotool key --delay 100 "$@"; }

# 2. The data form: its window by its Japanese name, Down and Up say the row with its name, and
# 選択・保存 the chosen person's chart. (Nothing is typed: Orca hands each key back to the program
# as it has heard it, and a quick run of them may come out of order.)
key alt+d
did=$(find_window "$window_patience" --name '^Birthday Data$') || fail "Alt+D opened no data form"
xdotool windowfocus --sync "$did"
wait_spoken "誕生日データ frame."
key Down
wait_spoken "notification 2行目 鈴木一郎."
key Up
wait_spoken "notification 1行目 山田花子."
key alt+s
# The main form is back, and gets the keyboard as a window manager gives it (Xvfb has none): Orca
# says the window, and the chart after it, not cut off by it.
sleep 0.3
xdotool windowfocus --sync "$wid"
wait_spoken "notification $march"
frame=$(grep -a 'SPEECH OUTPUT' "$log" | grep -nF "Tavimo3.2 frame." | tail -1 | cut -d: -f1)
said=$(grep -a 'SPEECH OUTPUT' "$log" | grep -nF "notification $march" | tail -1 | cut -d: -f1)
[ "${frame:-0}" -gt 1 ] && [ "$said" -gt "$frame" ] ||
  fail "選択・保存's chart was said before the main window (line $said, the window's $frame)"
echo "speech: the data form's Down and Up say the row, 選択・保存 the chart: $march"

# 1. The chart's requests, each said with its month and day.
key alt+v
wait_spoken "notification $march" 2
key Next
wait_spoken "notification $april"
key Prior
wait_spoken "notification $march" 3
key Next
wait_spoken "notification $april" 2
key alt+t
wait_spoken "notification $march" 4
echo "speech: 表示, 翌月, 前月 and 今月 say the month and the day"

# 6. The keypad's 9 (PageUp with NumLock off) is Orca's: it reaches Orca, and no month is drawn
# (the era key after it is said first, and no April came between).
key KP_Prior
for _ in $(seq 150); do
  grep -aqF "PROCESS ATSPI_KEY_PRESSED_EVENT: 'KP_Page_Up'" "$log" && break
  sleep 0.2
done
grep -aqF "PROCESS ATSPI_KEY_PRESSED_EVENT: 'KP_Page_Up'" "$log" ||
  fail "the keypad's 9 never reached Orca"

# 3. The era keys, the focus left where it was.
key alt+2
wait_spoken "notification 生年の暦 平成."
[ "$(spoken "notification $april")" = 2 ] || fail "the keypad's 9 stepped the month"
echo "speech: the keypad's 9 reaches Orca and steps no month"
key ctrl+3
wait_spoken "notification 表示年の暦 昭和."
key alt+1 ctrl+1
wait_spoken "notification 生年の暦 西暦."
wait_spoken "notification 表示年の暦 西暦."
echo "speech: Alt+2, Ctrl+3, Alt+1 and Ctrl+1 say the era chosen"

# 4. The partner dialog: its list by name; Home and Down choose 鈴木一郎 (the second row) and
# Enter says the result.
xdotool windowfocus --sync "$wid"
key ctrl+m
pid=$(find_window "$window_patience" --name '^相性を見る$') || fail "Ctrl+M opened no partner dialog"
xdotool windowfocus --sync "$pid"
wait_spoken "相手の一覧"
key Home Down Return
# The result's lines, the compatibility on the second.
wait_spoken "notification 鈴木一郎　1990年5月1日生との相性"
grep -aF -A1 "notification 鈴木一郎　1990年5月1日生との相性" "$log" | tail -1 | grep -qF " $together" ||
  fail "the partner dialog's Enter did not say the result $together"
key Escape
echo "speech: the partner dialog names its list and says its result: $together"

# 1. クリア: after its question, the chart area empty is said.
xdotool windowfocus --sync "$wid"
key alt+c
find_window "$window_patience" --name '^クリア$' >/dev/null || fail "Alt+C asked nothing"
sleep 0.3
key Return
# The question gone, the main form gets the keyboard back as a window manager gives it.
sleep 0.3
xdotool windowfocus --sync "$wid"
wait_spoken "notification バイオリズムグラフ なし."
echo "speech: クリア says the chart is gone"

# 5. F1: the help window takes the keyboard, and is said with the page it opened on.
xdotool windowfocus --sync "$wid"
key F1
wait_spoken "Tavimo ヘルプ frame."
wait_spoken "ヘルプのページ"
echo "speech: F1 opens the help window, said with its page"
echo "speech: 1 passed, 0 failed"
