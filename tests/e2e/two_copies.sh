#!/usr/bin/env bash
# Two copies of the program on one data file, in real windows under Xvfb, driven with xdotool: each
# copy types into a row of its own and both page switches are clicked at the same moment, round
# after round, and no round loses an edit; where both type into the same row, the copy that saves
# second shows the message 誕生日データ保存 at once and the other at its next save. Then a save in
# place cut short (killed halfway) is finished from its journal when the data form opens, and a
# data file that is another user's link stops the program with one line naming the link and its
# owner on standard error.
# Usage: two_copies.sh BIN_DIR CUT_SHORT_SAVE [ROUNDS]
#   BIN_DIR: the folder of tavimo32.exe; CUT_SHORT_SAVE: tavimo_cut_short_save; ROUNDS: 100.
set -euo pipefail

bin=$(cd "${1:?usage: two_copies.sh BIN_DIR CUT_SHORT_SAVE [ROUNDS]}" && pwd)
cut_short=${2:?usage: two_copies.sh BIN_DIR CUT_SHORT_SAVE [ROUNDS]}
rounds=${3:-100}
. "$(dirname "$0")/x11.sh"
for tool in Xvfb xdotool xdpyinfo iconv; do
  command -v "$tool" >/dev/null || { echo "e2e: skipped, $tool is missing (make test installs it)"; exit 77; }
done
begin_window_test

fail() { echo "e2e: FAILED: $*"; exit 1; }

# A display of our own, room for two copies side by side.
XVFB_SCREEN=1600x1200x24 start_xvfb "$work" || fail "no X display"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"

# The program in a folder of its own with the initial data file; both copies start there.
app="$work/app"
mkdir "$app"
cp "$bin/tavimo32.exe" "$app/"
for _ in $(seq 10); do printf '"","","",""\r\n'; done >"$app/tavimo.dat"

# line N: the Nth line of the data file, in UTF-8 and without its CR.
line() { iconv -f CP932 -t UTF-8 "$app/tavimo.dat" | sed -n "${1}p" | tr -d '\r'; }
name_at() { line "$1" | cut -d'"' -f2; }
messages() { list_windows --name '^誕生日データ保存$'; }

# start_copy N X: a copy of the program, its main window at (X, 0) and its data form, opened, at
# (X, 600); sets pidN, mainN and dataN.
start_copy() {
  local n=$1 x=$2 pid wid did
  (cd "$app" && exec ./tavimo32.exe) >"$work/copy$n.log" 2>&1 &
  pid=$!
  eval "pid$n=$pid"
  [ "$n" = 1 ] && app_pid=$pid
  wid=$(find_window 20 --all --pid "$pid" --name '^Tavimo3\.2$') || fail "copy $n: no main window"
  xdotool windowmove "$wid" "$x" 0
  sleep 0.5
  xdotool mousemove --window "$wid" 60 56 click 1
  did=$(find_window 10 --all --pid "$pid" --name '^Birthday Data$') || fail "copy $n: no data form"
  xdotool windowmove "$did" "$x" 600
  sleep 0.5
  eval "main$n=$wid data$n=$did"
}
stop_copy() {
  local pid=$1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

start_copy 1 0
start_copy 2 800
second_pid=$pid2
trap 'kill "$second_pid" 2>/dev/null || true; end_window_test' EXIT

# Where things are on the data form.
row_name_y=(96 136 176 216 256)
page_a_x=368 page_b_x=416 page_y=32

# type_row DATA ROW TEXT: TEXT typed over what the name box of row ROW (0-4) holds.
type_row() {
  xdotool mousemove --window "$1" 100 "${row_name_y[$2]}" click 1 key ctrl+a type "$3"
}
# switch_both X: both copies' page buttons at X clicked at the same moment. One pointer cannot
# press two buttons at once, and one xdotool clicks one window after another, 100 ms apart: so
# the second data form goes over the first for the moment, and two xdotools send each form its
# click (an event sent to the window, at the pointer's place in it), a few milliseconds apart.
switch_both() {
  local one two
  xdotool windowmove "$data2" 0 600 mousemove $(($1)) $((600 + page_y))
  xdotool click --window "$data1" 1 &
  one=$!
  xdotool click --window "$data2" 1 &
  two=$!
  wait "$one" "$two"
  xdotool windowmove "$data2" 800 600
}
# wait_until SECONDS COMMAND...: true once the command is, looking again every 50 ms.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# 1. Each its own row, the page switches at the same moment. Odd rounds type on page A (lines 1
# and 2 of the file) and switch to B, even rounds type on page B (lines 6 and 7) and switch to A.
lost=0
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then first=1 to=$page_b_x; else first=6 to=$page_a_x; fi
  type_row "$data1" 0 "a$round"
  type_row "$data2" 1 "b$round"
  switch_both "$to"
  both_saved() { [ "$(name_at "$first")" = "a$round" ] && [ "$(name_at $((first + 1)))" = "b$round" ]; }
  if ! wait_until 5 both_saved; then
    lost=$((lost + 1))
    echo "e2e: round $round lost an edit: $(name_at "$first") $(name_at $((first + 1)))"
  fi
  [ -z "$(messages)" ] || fail "round $round: a conflict message where each copy had its own row"
done
[ "$lost" = 0 ] || fail "$lost of $rounds rounds lost an edit"
echo "e2e: two copies saving their own rows at the same moment, $rounds rounds: no edit lost"

# 2. Both the same row: the copy that saves second is told at once, the other at its next save.
# dismiss WINDOW: OK on a message box.
dismiss() {
  closing=$1
  xdotool mousemove --window "$closing" 20 20 key Return
  wait_until 5 closed || fail "the message $closing stays open"
}
closed() { ! messages | grep -qx "$closing"; }
any_message() { [ -n "$(messages)" ]; }
# The page shown is A after an even number of rounds in part 1.
[ $((rounds % 2)) = 0 ] || { switch_both "$page_a_x"; sleep 1; }
conflicts=$((rounds < 20 ? rounds : 20))
for round in $(seq "$conflicts"); do
  type_row "$data1" 2 "x$round"
  type_row "$data2" 2 "y$round"
  switch_both "$page_b_x"
  wait_until 5 any_message || fail "same row, round $round: no message"
  sleep 0.3
  shown=$(messages)
  [ "$(echo "$shown" | wc -l)" = 1 ] || fail "same row, round $round: $(echo "$shown" | wc -l) messages"
  winner_pid=$(xdotool getwindowpid "$shown")
  if [ "$winner_pid" = "$pid1" ]; then winner=x loser_data=$data2 loser_pid=$pid2 winner_data=$data1
  else winner=y loser_data=$data1 loser_pid=$pid1 winner_data=$data2; fi
  [ "$(name_at 3)" = "$winner$round" ] || fail "same row, round $round: the file holds $(name_at 3)"
  dismiss "$shown"
  # The other copy's next save: its page switch back to A tells it.
  xdotool mousemove --window "$loser_data" "$page_a_x" "$page_y" click 1
  wait_until 5 any_message || fail "same row, round $round: the other copy was not told"
  told=$(messages)
  [ "$(xdotool getwindowpid "$told")" = "$loser_pid" ] || fail "same row, round $round: told the wrong copy"
  dismiss "$told"
  xdotool mousemove --window "$winner_data" "$page_a_x" "$page_y" click 1
  sleep 0.5
  [ -z "$(messages)" ] || fail "same row, round $round: the copy that saved second was told again"
done
echo "e2e: two copies changing one row at the same moment, $conflicts rounds: each told once"
stop_copy "$pid1"
stop_copy "$pid2"
app_pid=""

# 3. A save in place cut short: the data file has a second name, and a save killed halfway left it
# torn with its journal. The data form's load writes the journal first: the new records whole.
{
  printf '"kept","2000","1","1"\r\n'
  for _ in $(seq 9); do printf '"","","",""\r\n'; done
} >"$app/tavimo.dat"
ln -f "$app/tavimo.dat" "$work/second-name.dat"
{
  printf '"whole again, the new records","2001","2","2"\r\n'
  for _ in $(seq 9); do printf '"","","",""\r\n'; done
} >"$work/new-records"
# (In a subshell of its own, which takes the shell's word of the kill off standard error.)
(
  "$cut_short" "$app/tavimo.dat" "$work/new-records" || echo $? >"$work/cut-short-status"
) 2>/dev/null
[ "$(cat "$work/cut-short-status")" = 137 ] || fail "the cut-short save was not killed"
[ -n "$(ls -A "$XDG_STATE_HOME/tavimo")" ] || fail "no journal left by the cut-short save"
cmp -s "$app/tavimo.dat" "$work/new-records" && fail "the cut-short save was not torn"
start_copy 1 0
cmp -s "$app/tavimo.dat" "$work/new-records" || fail "the journal was not written back at the load"
[ -z "$(ls -A "$XDG_STATE_HOME/tavimo" | grep journal)" ] || fail "the journal stays"
stop_copy "$pid1"
app_pid=""
echo "e2e: a save in place cut short is finished from its journal when the data form opens"

# 4. The data file beside the program is another user's link (nobody's, to a file of root's
# alone): the error stop, and one line naming the link and its owner.
cp "$app/tavimo.dat" "$work/roots.dat"
rm -f "$app/tavimo.dat" "$work/second-name.dat"
ln -s "$work/roots.dat" "$app/tavimo.dat"
if [ "$(id -u)" = 0 ] && chown -h nobody "$app/tavimo.dat" 2>/dev/null; then
  (cd "$app" && exec ./tavimo32.exe) >"$work/link.log" 2>&1 &
  app_pid=$!
  wid=$(find_window 20 --all --pid "$app_pid" --name '^Tavimo3\.2$') || fail "no main window"
  sleep 0.5
  xdotool mousemove --window "$wid" 60 56 click 1
  find_window 10 --name '^エラー発生$' >/dev/null || fail "no error message for another user's link"
  sleep 0.3
  xdotool key Return
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" = 1 ] || fail "the error stop ended the program with status $status"
  expected="tavimo: the symbolic link $app/tavimo.dat belongs to another user (nobody)"
  grep -qxF "$expected" "$work/link.log" || fail "no line naming the link: $(cat "$work/link.log")"
  echo "e2e: another user's link stops the program with a line naming it and its owner"
else
  echo "e2e: another user's link: skipped, needs root"
fi
echo "e2e: 1 passed, 0 failed"
