#!/usr/bin/env bash
# The program in a real window under Xvfb, driven with xdotool as a user would: type a birth date,
# press 表示, and check the drawing surface against tavimo-chart pixel for pixel; then choose a
# row of the birthday data form and check that person's chart and the saved file, and the picture
# 画像として保存 writes against tavimo-chart --caption; also where the file has a second name and
# a save in place cut short left its journal.
# Usage: real_window.sh BIN_DIR CUT_SHORT_SAVE   (the folder of tavimo32.exe and tavimo-chart;
# tests/e2e/tavimo_cut_short_save)
set -euo pipefail

bin=$(cd "${1:?usage: real_window.sh BIN_DIR CUT_SHORT_SAVE}" && pwd)
cut_short=${2:?usage: real_window.sh BIN_DIR CUT_SHORT_SAVE}
. "$(dirname "$0")/x11.sh"
. "$(dirname "$0")/window_chart.sh"
. "$(dirname "$0")/program_folder.sh"
need_tools Xvfb xdotool xdpyinfo import compare iconv
begin_window_test

fail() { echo "e2e: FAILED: $*"; exit 1; }
# What the program said, and its exit status when it has ended.
app_status() {
  local status=running
  if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0
    wait "$app_pid" || status=$?
    status="ended with status $status"
  fi
  echo "$status; it wrote: [$(cat "$work/app.log")]"
}

# A display of our own.
start_xvfb "$work" || fail "no X display"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The user's own data folder, where the records go when the program's folder is not the user's.
export XDG_DATA_HOME="$work/data"
user_data="$XDG_DATA_HOME/tavimo/tavimo.dat"

# The program in a folder of its own, with a data file of one record (Shift-JIS, CR LF).
app="$work/app"
program_folder "$app" '"山田花子","1985","3","15"'
cp "$app/tavimo.dat" "$work/data-before"

today=2024-03-15
(cd "$app" && at_date "$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') || fail "no main window: $(app_status)"
sleep 0.5

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

# 1. A birth date typed into the boxes, then 表示.
click "$wid" 420 68
xdotool type --delay 40 1990
xdotool key Tab
xdotool type --delay 40 5
xdotool key Tab
xdotool type --delay 40 15
click "$wid" 160 56
"$bin/tavimo-chart" --birth 1990-05-15 --month 2024-03 --today "$today" --png "$work/typed.png"
expect_chart typed "$work/typed.png"
echo "e2e: typed date drawn as tavimo-chart draws it"

# 2. 誕生日データ, row 1 as it is, 選択・保存.
click "$wid" 60 56
did=$(find_window "$window_patience" --name '^Birthday Data$') || fail "no data form"
sleep 0.3
click "$did" 340 296
"$bin/tavimo-chart" --birth 1985-03-15 --month 2024-03 --today "$today" --name 山田花子 \
  --png "$work/chosen.png"
expect_chart chosen "$work/chosen.png"
cmp -s "$app/tavimo.dat" "$work/data-before" || fail "the saved data file differs from what was loaded"
echo "e2e: chosen record drawn, with its greeting, and the data file saved byte for byte"

# 2b. 画像として保存 from the keyboard (Ctrl+S), a path typed into the dialog: the saved picture
# says whose chart and which month in its top band, as tavimo-chart --caption draws it, and the
# window goes on showing the chart as it was.
click "$wid" 300 300
xdotool key ctrl+s
sid=$(find_window "$window_patience" --name '^画像として保存$') || fail "no save dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$work/saved.png"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/saved.png" ] && break; sleep 0.1; done
[ -s "$work/saved.png" ] || fail "画像として保存 wrote no picture"
"$bin/tavimo-chart" --birth 1985-03-15 --month 2024-03 --today "$today" --name 山田花子 \
  --caption --png "$work/captioned.png"
n=$(compare -metric AE "$work/saved.png" "$work/captioned.png" null: 2>&1 || true)
[ "$n" = "0" ] || fail "the saved picture is not tavimo-chart --caption's: $n pixels differ"
n=$(compare -metric AE "$work/saved.png" "$work/chosen.png" null: 2>&1 || true)
[ "$n" != "0" ] || fail "the saved picture has no caption"
expect_chart after-save "$work/chosen.png"
echo "e2e: the saved picture carries its caption, as tavimo-chart --caption draws it"

# 3. 終了, then OK: the program ends normally.
click "$wid" 256 88
sleep 0.5
xdotool key Return
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end after 終了 and OK"; fi
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "e2e: 終了 ends the program with status 0"

# 4. Without its data file, 誕生日データ reaches the error stop: after its message the program
# ends with a failure status that scripts and session managers can see.
rm "$app/tavimo.dat"
(cd "$app" && at_date "$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') || fail "no main window: $(app_status)"
sleep 0.5
click "$wid" 60 56
find_window "$window_patience" --name '^エラー発生$' >/dev/null || fail "no error message"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end after the error stop"; fi
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 1 ] || fail "the error stop ended the program with status $status, not 1"
echo "e2e: the error stop ends the program with status 1"

# 5. Installed for everybody: the data file beside the program is read-only (also for root), so
# the data form works on this user's copy of it, and 選択・保存 saves there.
cp "$work/data-before" "$app/tavimo.dat"
chmod 0444 "$app/tavimo.dat"
(cd "$app" && at_date "$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') || fail "no main window: $(app_status)"
sleep 0.5
[ ! -e "$user_data" ] || fail "the user's data file was made before it was needed"
click "$wid" 60 56
did=$(find_window "$window_patience" --name '^Birthday Data$') || fail "no data form"
sleep 0.3
click "$did" 340 296
expect_chart chosen "$work/chosen.png"
cmp -s "$user_data" "$work/data-before" || fail "the user's data file is not the shipped records"
cmp -s "$app/tavimo.dat" "$work/data-before" || fail "the read-only data file changed"
click "$wid" 256 88
sleep 0.5
xdotool key Return
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "e2e: a read-only data file beside the program: the records are saved in the user's folder"

# 6. A data file with a second name is saved in place. A save in place that was cut short (the
# helper is killed halfway through writing the file) left it torn, with its journal in the state
# folder: the data form's load writes the journal back first, so row 1 is 山田花子 again;
# 選択・保存 then writes in place, the journal gone after it.
export XDG_STATE_HOME="$work/state"
rm -f "$user_data" "$app/tavimo.dat"
{
  printf '"torn","2000","1","1"\r\n'
  for _ in $(seq 9); do printf '"","","",""\r\n'; done
} >"$app/tavimo.dat"
ln "$app/tavimo.dat" "$work/second-name.dat"
target="$(realpath "$app")/tavimo.dat"
(
  "$cut_short" "$target" "$work/data-before" || echo $? >"$work/cut-short-status"
) 2>/dev/null
[ "$(cat "$work/cut-short-status")" = 137 ] || fail "the cut-short save was not killed"
cmp -s "$target" "$work/data-before" && fail "the cut-short save left the file whole"
inode=$(stat -c %i "$target")
(cd "$app" && at_date "$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(find_window "$window_patience" --name '^Tavimo3\.2$') || fail "no main window: $(app_status)"
sleep 0.5
click "$wid" 60 56
did=$(find_window "$window_patience" --name '^Birthday Data$') || fail "no data form"
sleep 0.3
click "$did" 340 296
expect_chart chosen "$work/chosen.png"
cmp -s "$target" "$work/data-before" || fail "the journal was not written back before the load"
cmp -s "$work/second-name.dat" "$work/data-before" || fail "the file's second name differs"
[ "$(stat -c %i "$target")" = "$inode" ] || fail "the data file with a second name was replaced"
[ -z "$(ls -A "$XDG_STATE_HOME/tavimo")" ] || fail "the state folder keeps $(ls -A "$XDG_STATE_HOME/tavimo")"
click "$wid" 256 88
sleep 0.5
xdotool key Return
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "e2e: a save in place cut short is finished from its journal before the data form loads"
echo "e2e: 1 passed, 0 failed"
