#!/usr/bin/env bash
# The edit boxes with a real Japanese input method (ibus with Mozc) in a real window under Xvfb,
# driven with xdotool as a user would. CTest runs it as e2e.input_method.
#
#   sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
#       ibus ibus-mozc dbus-x11 xvfb xdotool imagemagick xclip
#   sudo tests/e2e/input_method.sh build/bin [SHOTS_DIR]
#
# Mozc refuses to run as root: run as root, the script runs everything (Xvfb, a D-Bus session,
# ibus and the program) as the user tavimoime (made when missing; TAVIMO_IME_USER names another);
# run as a normal user, it runs them as that user. Box texts are read back through the clipboard
# (Ctrl+A, Ctrl+C, xclip). With SHOTS_DIR the screenshots are kept there. Exit status: 0 when
# every check passes, 1 on a failure, 77 when a tool is missing where tools/setup --test has not run.
set -euo pipefail

bin=$(cd "${1:?usage: input_method.sh BIN_DIR [SHOTS_DIR]}" && pwd)
shots=${2:-}
. "$(dirname "$0")/../support/missing_tool.sh"
. "$(dirname "$0")/../support/test_user.sh"
# A window on the X server: the tests' headless platform must not reach the program.
unset QT_QPA_PLATFORM
for tool in Xvfb xdotool xdpyinfo xwininfo import compare convert xclip dbus-launch ibus-daemon ibus setpriv; do
  command -v "$tool" >/dev/null || missing_tool ime "$tool is missing"
done
[ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || missing_tool ime "ibus-mozc is missing"

if [ "$(id -u)" = 0 ]; then
  user=${TAVIMO_IME_USER:-tavimoime}
  ensure_user "$user" -m || { echo "ime: FAILED: cannot make the user $user"; exit 1; }
else
  user=$(id -un)
fi
uid=$(id -u "$user") gid=$(id -g "$user") home=$(getent passwd "$user" | cut -d: -f6)

work=$(mktemp -d /tmp/tavimo-ime.XXXXXX)
chmod 755 "$work"
mkdir -m 700 "$work/runtime"
cp -r "$bin" "$work/app"
chown -R "$uid:$gid" "$work/runtime" "$work/app"

# as_user [--exec] COMMAND...: with --exec the command replaces the (sub)shell, so that $! is its
# process id.
as_user() {
  local exec=""
  if [ "$1" = --exec ]; then exec=exec; shift; fi
  local env=(HOME="$home" USER="$user" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="${DISPLAY:-}"
    DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-}" QT_IM_MODULE=ibus
    XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus)
  if [ "$(id -u)" = 0 ]; then
    $exec setpriv --reuid="$uid" --regid="$gid" --init-groups env "${env[@]}" "$@"
  else
    $exec env "${env[@]}" "$@"
  fi
}

xvfb_pid="" dbus_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && as_user ibus exit >/dev/null 2>&1 || true
  # What ibus started in this session (Mozc's server and renderer, ibus's helpers).
  if [ -n "$dbus_pid" ]; then
    for pid in $(pgrep -u "$uid" -f "mozc_server|mozc_renderer|ibus-engine-mozc|ibus-dconf|ibus-extension-gtk3|ibus-portal|at-spi" || true); do
      grep -qz "XDG_RUNTIME_DIR=$work/runtime" "/proc/$pid/environ" 2>/dev/null && kill "$pid" 2>/dev/null || true
    done
    kill "$dbus_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

check_name=ime
. "$(dirname "$0")/../support/check.sh"

. "$(dirname "$0")/x11.sh"
start_xvfb "$work" as_user --exec || { echo "ime: FAILED: no X display"; exit 1; }

eval "$(as_user dbus-launch --sh-syntax)"
dbus_pid=$DBUS_SESSION_BUS_PID
as_user ibus-daemon --replace --daemonize --panel=disable >"$work/ibus.log" 2>&1
for _ in $(seq 50); do as_user ibus list-engine 2>/dev/null | grep -q mozc-jp && break; sleep 0.2; done
as_user ibus engine mozc-jp >/dev/null 2>&1 || true

(cd "$work/app" && as_user --exec ./tavimo32.exe) >"$work/app.log" 2>&1 &
app_pid=$!
main=$(find_window "$window_patience" --name '^Tavimo3\.2$') ||
  { echo "ime: FAILED: no main window"; exit 1; }
sleep 1

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }
type_keys() { xdotool type --delay 120 "$1"; sleep 0.6; }
key() { xdotool key "$@"; sleep 0.5; }
shot() { [ -n "$shots" ] && { mkdir -p "$shots"; import -window "$1" "$shots/$2.png"; } || true; }
# The text of the box at x y of a window, through the clipboard (the click ends any composition).
box_text() {
  click "$1" "$2" "$3"
  printf "" | xclip -selection clipboard >/dev/null 2>&1
  key ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null || true
}
# Mozc starts in direct input: switch it to hiragana in the name box that has the focus.
input_method_on() {  # window x y
  key Zenkaku_Hankaku
  type_keys a
  key Return
  [ "$(box_text "$@")" = "a" ] && key Zenkaku_Hankaku  # it was on already
  key ctrl+a BackSpace
}

# 1. The main form's name box composes; the year box beside it takes ASCII digits.
click "$main" 470 20                       # EDIT26
input_method_on "$main" 470 20
type_keys yamada; key space; key Return    # 山田, converted and committed
shot "$main" 1-name
check "EDIT26 after yamada, space, Return" "山田" "$(box_text "$main" 470 20)"
key End Tab                                # EDIT26 is no tab stop: Tab goes on to EDIT1
type_keys 1985
shot "$main" 2-year
check "EDIT1 typed 1985 after Tab" "1985" "$(box_text "$main" 428 68)"

# 2. The birthday data form: a composition the focus leaves by a click stays in its box.
click "$main" 60 56                        # 誕生日データ
data=$(find_window "$window_patience" --name '^Birthday Data$') ||
  { echo "ime: FAILED: no data form"; exit 1; }
sleep 0.5
click "$data" 100 96                       # EDIT6
type_keys yamada; key space; key Return
type_keys hana                             # still composing
shot "$data" 3-composing
click "$data" 45 136                       # EDIT7, left of Mozc's candidate window
shot "$data" 4-clicked
check "EDIT7 after the click (no kana of EDIT6)" "" "$(box_text "$data" 45 136)"
check "EDIT6 keeps its composition" "山田はな" "$(box_text "$data" 100 96)"

# 3. A name, then Tab into the row's year, month and day boxes.
click "$data" 45 136                       # EDIT7
type_keys tarou; key space; key Return
key Tab; type_keys 1985; key Tab; type_keys 3; key Tab; type_keys 15
shot "$data" 5-row
check "EDIT7" "太郎" "$(box_text "$data" 45 136)"
check "EDIT12 (year)" "1985" "$(box_text "$data" 250 136)"
check "EDIT17 (month)" "3" "$(box_text "$data" 350 136)"
check "EDIT22 (day)" "15" "$(box_text "$data" 410 136)"

# 4. Pastes: a line end and what follows are dropped, a quote becomes ', digits beyond the
# year box's four bytes are dropped.
paste_into() {  # window x y text
  printf "%s" "$4" | xclip -selection clipboard >/dev/null 2>&1
  click "$1" "$2" "$3"
  key ctrl+a BackSpace ctrl+v
}
paste_into "$data" 45 176 $'山田\n'      # EDIT8
check "EDIT8 pasted 山田 and a line end" "山田" "$(box_text "$data" 45 176)"
paste_into "$data" 45 216 'a"b'          # EDIT9
check "EDIT9 pasted a\"b" "a'b" "$(box_text "$data" 45 216)"
paste_into "$data" 250 216 '123456789'   # EDIT14
check "EDIT14 pasted nine digits" "1234" "$(box_text "$data" 250 216)"
shot "$data" 6-pasted

# 5. What Shift-JIS cannot store: a wave dash (U+301C) is written as ～, an emoji is left out and
# named in a note under the box, which the next key takes away.
paste_into "$data" 45 256 '〜山😀田'       # EDIT10
shot "$data" 7-left-out
check "EDIT10 pasted 〜山😀田" "～山田" "$(box_text "$data" 45 256)"
# Mozc's own wave dash, typed: the same ～.
key End
type_keys 'a~'; key Return
check "EDIT10 typed a~ through Mozc" "～山田あ～" "$(box_text "$data" 45 256)"

# 6. The data form's keys beside the input method: while Mozc composes it takes Down and Esc
# (the row mark stays, the form stays open); once the text is committed, Down marks the next row,
# Alt+B and Alt+A switch the pages, Esc closes the form.
mark() {  # the look of row r's mark, as a file
  import -window "$data" "$work/marks.png"
  convert "$work/marks.png" -crop "16x24+16+$((48 + 40 * $1))" +repage "$work/mark-$2.png"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ] && echo same || echo differs; }
mark 1 on
mark 2 off
check "the marks of rows 1 and 2 look different" "differs" "$(same "$work/mark-on.png" "$work/mark-off.png")"
click "$data" 100 96                       # EDIT6
key End
type_keys ka                               # composing
key Down
shot "$data" 8-down-composing
mark 1 still
check "Down while composing leaves the mark on row 1" "same" "$(same "$work/mark-on.png" "$work/mark-still.png")"
key Escape                                 # Mozc's: it cancels what it showed
check "Esc while composing leaves the form open" "yes" \
  "$([ -n "$(list_windows --onlyvisible --name '^Birthday Data$')" ] && echo yes || echo no)"
click "$data" 100 96                       # ends whatever is left of the composition
key Down
mark 2 now
check "Down after the composition marks row 2" "same" "$(same "$work/mark-on.png" "$work/mark-now.png")"
row1=$(box_text "$data" 100 96)
key alt+b
check "Alt+B shows page B" "" "$(box_text "$data" 100 96)"
key alt+a
check "Alt+A shows page A again" "$row1" "$(box_text "$data" 100 96)"
key Escape
for _ in $(seq 25); do
  [ -z "$(list_windows --onlyvisible --name '^Birthday Data$')" ] && break
  sleep 0.2
done
check "Esc with nothing composed closes the form" "no" \
  "$([ -n "$(list_windows --onlyvisible --name '^Birthday Data$')" ] && echo yes || echo no)"

[ "$failures" = 0 ] || { echo "ime: $failures checks FAILED"; exit 1; }
echo "ime: all checks passed"
