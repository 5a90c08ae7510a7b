#!/usr/bin/env bash
# The program natively under Wayland, in sway run headless, as a user of a tiling compositor
# would have it:
#  - at an output scale of 2 the window floats at its own size and its chart is the one
#    `tavimo-chart --scale 2` draws, pixel for pixel (grim's screenshot); the data form floats
#    too, and 選択・保存 brings the chosen person's chart into the same main window, where the
#    user had moved it;
#  - at 1.5 the window floats at its own size too (its pixels are sway's: Qt 6.4, which knows no
#    fractional scales, paints at 2 and sway takes the window down);
#  - at scale 1 the pointer resting on a date column shows the day's tip, pixel for pixel the tip
#    Qt draws for the day's text (tip_picture), though the window is no longer active (the
#    seat's keyboard went with wtype);
#  - with the scale changed from 1 to 2 while the window is open, Qt 6.4 keeps painting the
#    window at 1 and sway enlarges it: its chart is tavimo-chart's enlarged, every stroke of its
#    texts there (or --scale 2's, where Qt follows the change).
# The compositor has no input device: wtype types, and virtual_pointer (ours) clicks. sway will not
# run as root: run as root, the script runs sway and the program as the user tavimowl (made when
# missing; TAVIMO_WAYLAND_USER names another).
# Usage: wayland_window.sh BIN_DIR VIRTUAL_POINTER TIP_PICTURE   (exit 77 when a tool is missing,
# where tools/setup --test has not run; TIP_PICTURE is tests/e2e/tip_picture.cpp)
set -euo pipefail

bin=$(cd "${1:?usage: wayland_window.sh BIN_DIR VIRTUAL_POINTER}" && pwd)
pointer_tool=${2:-}
tip_picture=${3:?usage: wayland_window.sh BIN_DIR VIRTUAL_POINTER TIP_PICTURE}
. "$(dirname "$0")/../support/missing_tool.sh"
. "$(dirname "$0")/../support/test_user.sh"
. "$(dirname "$0")/window_chart.sh"
. "$(dirname "$0")/program_folder.sh"
skip() { missing_tool wayland "$1"; }
[ -n "$pointer_tool" ] && [ -x "$pointer_tool" ] ||
  skip "virtual_pointer was not built (libwayland-dev was missing when the build was configured)"
for tool in sway swaymsg grim wtype convert compare iconv setpriv python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
# The date fixed by libfaketime itself: the faketime wrapper leaves a semaphore named by its
# process id in /dev/shm when it is killed, and a later wrapper given that id fails.
faketime_lib=$(compgen -G "/usr/lib/*/faketime/libfaketime.so.1" | head -1) ||
  skip "libfaketime is missing"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  skip "Qt's Wayland platform is missing (qt6-wayland)"

if [ "$(id -u)" = 0 ]; then
  user=${TAVIMO_WAYLAND_USER:-tavimowl}
  ensure_user "$user" -m || { echo "wayland: FAILED: cannot make the user $user"; exit 1; }
else
  user=$(id -un)
fi
uid=$(id -u "$user") gid=$(id -g "$user") home=$(getent passwd "$user" | cut -d: -f6)

work=$(mktemp -d /tmp/tavimo-wayland.XXXXXX)
chmod 755 "$work"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
mkdir "$work/shots"
# The other user runs only what is here: the build folder may be in a folder it cannot enter
# (a checkout in root's 0700 home, one made by mktemp -d).
program_folder "$work/app" '"山田花子","1985","3","15"'
cp "$pointer_tool" "$work/app/virtual_pointer"
pointer_tool="$work/app/virtual_pointer"
chown -R "$uid:$gid" "$runtime" "$work/app" "$work/shots"

wayland_display="" sway_socket="" corner=""
# as_user [--exec] COMMAND...: with --exec the command replaces the (sub)shell, so that $! is its
# process id.
as_user() {
  local exec=""
  if [ "$1" = --exec ]; then exec=exec; shift; fi
  local env=(HOME="$home" USER="$user" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
  # Only once sway runs: sway itself takes a SWAYSOCK it is given as the path of its own socket.
  [ -n "$sway_socket" ] && env+=(SWAYSOCK="$sway_socket" WAYLAND_DISPLAY="$wayland_display")
  if [ "$(id -u)" = 0 ]; then
    $exec setpriv --reuid="$uid" --regid="$gid" --init-groups env -u DISPLAY -u SWAYSOCK \
      -u WAYLAND_DISPLAY "${env[@]}" "$@"
  else
    $exec env -u DISPLAY -u SWAYSOCK -u WAYLAND_DISPLAY "${env[@]}" "$@"
  fi
}

sway_pid="" app_pid="" pointer_pid=""
stop_all() {
  # The program runs in a process group of its own, with what it may have started.
  [ -n "$app_pid" ] && kill -- -"$app_pid" 2>/dev/null || true
  [ -n "$pointer_pid" ] && kill "$pointer_pid" 2>/dev/null || true
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null || true
  [ -n "$sway_pid" ] && wait "$sway_pid" 2>/dev/null || true
  app_pid="" pointer_pid="" sway_pid=""
  exec 7>&- 2>/dev/null || true
  rm -f "$work/pointer"
}
trap 'stop_all; rm -rf "$work"' EXIT

check_name=wayland
. "$(dirname "$0")/../support/check.sh"
fail() { echo "wayland: FAILED: $*"; exit 1; }

# start_sway SCALE: a headless output of 2048x1536 pixels at the scale, and a pointer on it.
start_sway() {
  rm -f "$runtime"/wayland-* "$runtime"/sway-ipc.*
  sway_socket="" wayland_display=""
  printf 'xwayland disable\noutput * mode 2048x1536 scale %s\n' "$1" >"$work/sway.config"
  as_user --exec sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket display
  for _ in $(seq 100); do
    socket=$(compgen -G "$runtime/sway-ipc.*.sock" | head -1) || true
    display=$(cd "$runtime" && compgen -G "wayland-[0-9]" | head -1) || true
    if [ -n "$socket" ] && [ -n "$display" ]; then
      sway_socket=$socket wayland_display=$display
      as_user swaymsg -t get_version >/dev/null 2>&1 && break
    fi
    sleep 0.1
  done
  as_user swaymsg -t get_version >/dev/null 2>&1 || fail "sway did not start: $(tail -3 "$work/sway.log")"
  mkfifo "$work/pointer"
  exec 7<>"$work/pointer"
  local layout
  layout=$(awk -v s="$1" 'BEGIN { printf "%d %d", 2048 / s, 1536 / s }')
  as_user --exec "$pointer_tool" $layout <"$work/pointer" >"$work/pointer.log" 2>&1 &
  pointer_pid=$!
  sleep 0.3
  corner="move $layout"
  echo "$corner" >&7  # out of the way of the screenshots
}
set_scale() { as_user swaymsg -q "output * scale $1"; }

# window TITLE FIELD: a field of the window with that title in sway's tree: its id, its client
# area as grim's geometry ("X,Y WxH"), or whether it floats.
window() {
  as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("name") == sys.argv[1] and n.get("app_id") is not None:
        r, w = n["rect"], n["window_rect"]
        print({"id": n["id"], "geometry": "%d,%d %dx%d" % (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]),
               "size": "%dx%d" % (w["width"], w["height"]), "floating": n["type"] == "floating_con"}[sys.argv[2]])
    for c in n.get("nodes", []) + n.get("floating_nodes", []): walk(c)
walk(json.load(sys.stdin))' "$1" "$2" | head -1
}
# wait_window TITLE: until the window shows; at once a failure when the program has ended, as then
# none will. The bound is for a program that hangs, on a machine busy with the rest of the suite.
wait_window() {
  local deadline=$((SECONDS + 90))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ -n "$(window "$1" id)" ] && return 0
    if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then return 1; fi
    sleep 0.1
  done
  return 1
}
click() {  # TITLE X Y (in the window)
  local g x y
  g=$(window "$1" geometry)
  x=${g%%,*} y=${g#*,}
  y=${y%% *}
  echo "click $((x + $2)) $((y + $3))" >&7
  sleep 0.3
}

today=2024-03-15
start_app() {
  (cd "$work/app" && as_user --exec setsid env QT_QPA_PLATFORM=wayland FAKETIME_DONT_FAKE_MONOTONIC=1 \
    LD_PRELOAD="$faketime_lib" FAKETIME="@$today 12:00:00" ./tavimo32.exe) >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_window Tavimo3.2 || fail "no main window: $(cat "$work/app.log")"
  sleep 0.5
}
# The birth date typed as the user would, from the box that has the focus at start, then 表示.
type_date() {
  as_user wtype -s 500 -d 60 1990 -k Tab 5 -k Tab 15 -k Tab -s 100 -k Tab -s 100 -k Tab -s 100 -k Return
}

# expect_scaled_chart WHAT SCALE EXPECTED...: the window's chart (grim's screenshot), once it
# shows one of the expected.
expect_scaled_chart() {
  local what=$1 scale=$2 result="" expected
  shift 2
  for _ in $(seq 30); do
    as_user grim -g "$(window Tavimo3.2 geometry)" "$work/shots/window.png"
    for expected in "$@"; do
      result=$(same_chart "$work/shots/window.png" "$expected" "$scale" && echo same) && break 2
    done
    sleep 0.2
  done
  check "$what" same "$result"
}
# tip_box SHOT: the tip's box in the screenshot, "W H X Y", from the pixels of Qt's tip colour
# (none elsewhere in the window); fails when there are none.
tip_box() {
  local trim
  trim=$(convert "$1" -fill black +opaque '#FFFFDC' -fill white -opaque '#FFFFDC' -trim \
    -format '%w %h %X %Y' info: 2>/dev/null) || return 1
  read -r w h x y <<<"$trim"
  [ "$w" -gt 20 ] && [ "$h" -gt 10 ] || return 1
  echo "$w $h ${x#+} ${y#+}"
}
# same_tip SHOT "W H X Y" EXPECTED: how many pixels of the tip in the screenshot (the box and its
# one-pixel frame) differ from the expected picture, but for its top-left corner, where the
# compositor draws the pointer's tail; the sizes when they differ.
same_tip() {
  local w h x y size
  read -r w h x y <<<"$2"
  convert "$1" -crop "$((w + 2))x$((h + 2))+$((x - 1))+$((y - 1))" +repage \
    -fill black -draw 'rectangle 0,0 11,11' "$work/tip-shot.png"
  convert "$3" -fill black -draw 'rectangle 0,0 11,11' "$work/tip-want.png"
  size=$(identify -format '%wx%h' "$3")
  [ "$size" = "$((w + 2))x$((h + 2))" ] || { echo "size $((w + 2))x$((h + 2)), not $size"; return; }
  compare -metric AE "$work/tip-shot.png" "$work/tip-want.png" null: 2>&1 || true
}
chart() {  # OUT.png OPTIONS...: tavimo-chart's picture of the typed date, or of other options
  local out=$1
  shift
  "$bin/tavimo-chart" --month 2024-03 --today "$today" "$@" --png "$out"
}

# 1. At scale 2 from the start.
start_sway 2
start_app
check "scale 2: the main window floats" True "$(window Tavimo3.2 floating)"
check "scale 2: at its own size" 640x521 "$(window Tavimo3.2 size)"
type_date
chart "$work/typed2.png" --birth 1990-05-15 --scale 2
expect_scaled_chart "scale 2: the chart is tavimo-chart --scale 2's" 2 "$work/typed2.png"

as_user swaymsg -q '[title="^Tavimo3\.2$"] move position 24 40'
sleep 0.3
main_id=$(window Tavimo3.2 id) main_place=$(window Tavimo3.2 geometry)
click Tavimo3.2 60 56
wait_window "Birthday Data" || fail "no data form"
sleep 0.5
check "scale 2: the data form floats" True "$(window "Birthday Data" floating)"
check "scale 2: at its own size" 460x335 "$(window "Birthday Data" size)"
click "Birthday Data" 340 296
for _ in $(seq 30); do [ -z "$(window "Birthday Data" id)" ] && break; sleep 0.1; done
echo "$corner" >&7
sleep 0.5
check "選択・保存: the same main window" "$main_id" "$(window Tavimo3.2 id)"
check "選択・保存: where the user had put it" "$main_place" "$(window Tavimo3.2 geometry)"
chart "$work/chosen2.png" --birth 1985-03-15 --name 山田花子 --scale 2
expect_scaled_chart "選択・保存: the chosen person's chart, as tavimo-chart --scale 2 draws it" 2 "$work/chosen2.png"
stop_all

# 2. At scale 1.5 the window floats at its own size too. Its pixels are sway's: Qt 6.4 knows no
# fractional scale and paints at 2, which sway takes down (the ratio 1.5 itself, where Qt has
# it, as on X11 with Xft.dpi 144, is x11_scaled.sh's).
start_sway 1.5
start_app
check "scale 1.5: the main window floats at its own size" "True 640x521" \
  "$(window Tavimo3.2 floating) $(window Tavimo3.2 size)"
stop_all

# 3. The scale changed from 1 to 2 with the chart shown.
start_sway 1
start_app
type_date
chart "$work/typed1.png" --birth 1990-05-15
expect_scaled_chart "scale 1: the chart is tavimo-chart's" 1 "$work/typed1.png"
# Where the window stays whole on the output once its layout is half as large.
as_user swaymsg -q '[title="^Tavimo3\.2$"] move position 24 40'
sleep 0.3
# The pointer resting on the 15th's column (x 347 to 362) shows the day's tip, as on X11, though
# the window is no longer active: the seat's keyboard went with wtype.
g=$(window Tavimo3.2 geometry)
wx=${g%%,*} wy=${g#*,}
wy=${wy%% *}
echo "move $((wx + 354)) $((wy + 300))" >&7
sleep 0.3
echo "move $((wx + 355)) $((wy + 301))" >&7
# What the tip should show: the 15th's date, weekday and rhythms, then each row marked that day,
# from tavimo-chart's day table, in the tip Qt draws for that text.
"$bin/tavimo-chart" --birth 1990-05-15 --month 2024-03 --today "$today" --days "$work/days.csv"
tip_text=$(awk -F, -v weekday="$(LC_ALL=C date -d 2024-03-15 +%u)" '
  function percent(v) { return v > 0 ? "+" v "%" : v < 0 ? "\342\210\222" (-v) "%" : "0%" }
  NR == 1 { for (i = 5; i <= NF; i++) row[i] = $i; next }
  $1 == "2024-03-15" {
    split("月 火 水 木 金 土 日", days, " ")
    printf "3月15日(%s)\343\200\200身体 %s\343\200\200感情 %s\343\200\200知性 %s", days[weekday],
      percent($2), percent($3), percent($4)
    for (i = 5; i <= NF; i++) if ($i == 1) printf "\n%s", row[i]
  }' "$work/days.csv")
"$tip_picture" "$tip_text" "$work/tip-expected.png" || fail "tip_picture drew no tip"
box=""
for _ in $(seq 40); do
  sleep 0.2
  as_user grim -g "$wx,$wy 800x640" "$work/shots/tip.png"
  box=$(tip_box "$work/shots/tip.png") && break
done
check "scale 1: a tip over the date column" shown "${box:+shown}"
if [ -n "$box" ]; then
  read -r bw bh bx by <<<"$box"
  # Below and right of the pointer, as Qt places a tip.
  check "scale 1: the tip at the pointer" yes \
    "$([ "$bx" -ge 355 ] && [ "$bx" -le 380 ] && [ "$by" -ge 301 ] && [ "$by" -le 330 ] && echo yes)"
  check "scale 1: the tip is the day's" 0 "$(same_tip "$work/shots/tip.png" "$box" "$work/tip-expected.png")"
fi
echo "$corner" >&7
for _ in $(seq 40); do
  sleep 0.2
  as_user grim -g "$wx,$wy 800x640" "$work/shots/tip.png"
  tip_box "$work/shots/tip.png" >/dev/null || break
done
set_scale 2
echo "$corner" >&7
sleep 1
convert "$work/typed1.png" -scale 200% "$work/typed1x2.png"
expect_scaled_chart "scale changed to 2: the chart whole, enlarged or at 2" 2 \
  "$work/typed1x2.png" "$work/typed2.png"
stop_all

[ "$failures" -eq 0 ] || { echo "wayland: $failures checks FAILED"; exit 1; }
echo "wayland: all checks passed"
