#!/usr/bin/env bash
# tavimo-chart's outputs on the real system: the pictures and their scale, a device stays a
# device, /dev/full fails with a message and leaves the run's files as they were, a FIFO gets the bytes, '-' is standard output, a link
# to no file and a folder are refused with nothing made, another user's file is left as it was,
# another user's link is never followed, and a run that goes well prints nothing on standard
# error. CTest runs it as chart_tool.outputs.
#
#   tests/chart_tool/outputs.sh BIN_DIR VERSION
#
# Root passes every permission check: run as root, the device and permission cases run again as
# the user tavimotest (made when missing; TAVIMO_TEST_USER names another). Exit status: 0 when
# every check passes, 1 on a failure (also when root cannot make the user), 77 when setpriv is
# missing where tools/setup --test has not run.
set -euo pipefail

bin=$(cd "${1:?usage: outputs.sh BIN_DIR VERSION}" && pwd)
version=${2:?usage: outputs.sh BIN_DIR VERSION}
. "$(dirname "$0")/../support/missing_tool.sh"
. "$(dirname "$0")/../support/test_user.sh"
# The tool's own defaults: no display platform, no runtime folder.
unset QT_QPA_PLATFORM XDG_RUNTIME_DIR

if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || missing_tool outputs "setpriv is missing"
  user=${TAVIMO_TEST_USER:-tavimotest}
  ensure_user "$user" -M -s /usr/sbin/nologin || { echo "outputs: FAILED: cannot make the user $user"; exit 1; }
  uid=$(id -u "$user") gid=$(id -g "$user")
fi

work=$(mktemp -d /tmp/tavimo-outputs.XXXXXX)
reader=""
cleanup() {
  [ -n "$reader" ] && kill "$reader" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir "$work/bin" "$work/tmp" "$work/home"
cp "$bin/tavimo-chart" "$work/bin/"
chmod 755 "$work/bin" "$work/bin/tavimo-chart"
# The user's own writable folders: TMPDIR for the tool's private runtime folder, HOME for caches.
chmod 1777 "$work/tmp"
chmod 777 "$work/home"

check_name=outputs
. "$(dirname "$0")/../support/check.sh"

as=()  # the command prefix that runs the tool as the user under test
chart() {  # chart ARGS...: the tool's output in $work/out, its standard error in $work/err
  local status=0
  "${as[@]}" env TMPDIR="$work/tmp" HOME="$work/home" "$work/bin/tavimo-chart" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
  echo "$status"
}
err() { cat "$work/err"; }
lines() { wc -l <"$1" | tr -d ' '; }
node() { stat -c '%F %t:%T %i %U %a %s' "$1"; }

cd "$work"
dates=(--birth 1985-03-15 --month 2024-03 --today 2024-03-15 --name 山田)

# The bytes every other way of writing must give.
check "a file: exit status" 0 "$(chart "${dates[@]}" --png ref.png --ops ref.jsonl)"
check "a file: nothing on standard error" "" "$(err)"
check "a file: a PNG" "PNG" "$(head -c 4 ref.png | tail -c 3)"
check "a file: the log" '{"op":"clear","color":14}' "$(head -n 1 ref.jsonl)"

check "--version" "0 tavimo-chart $version" "$(chart --version) $(cat out)"
check "--version: nothing on standard error" "" "$(err)"
check "--help" "0 usage: tavimo-chart" "$(chart --help) $(head -c 19 out)"
status=0
"$work/bin/tavimo-chart" --version >/dev/full 2>"$work/err" || status=$?
check "--version to a full standard output" "2 tavimo-chart: cannot write standard output" \
  "$status $(err)"
check "a bad option: exit status" 2 "$(chart "${dates[@]}" --colour red)"
check "a bad option: one line" \
  "tavimo-chart: unknown option: --colour (see tavimo-chart --help)" "$(err)"

check "--png -: exit status" 0 "$(chart "${dates[@]}" --png -)"
check "--png -: the file's bytes on standard output" "" "$(cmp out ref.png 2>&1)"
check "--png -: nothing on standard error" "" "$(err)"
check "--ops -: exit status" 0 "$(chart "${dates[@]}" --ops -)"
check "--ops -: the file's bytes on standard output" "" "$(cmp out ref.jsonl 2>&1)"
check "--png - --ops -: a usage error" 2 "$(chart "${dates[@]}" --png - --ops -)"
check "--png - --ops -: the message" \
  "tavimo-chart: --png and --ops cannot both be standard output (see tavimo-chart --help)" \
  "$(err)"
check "a file named -: nothing made" "" "$(ls -A | grep -x -- - || true)"

# The pictures: --scale, --svg and --pdf through the real program.
check "--scale 1: exit status" 0 "$(chart "${dates[@]}" --png scale1.png --scale 1)"
check "--scale 1: the surface's own PNG" "" "$(cmp scale1.png ref.png 2>&1)"
check "--scale 2 --png -: exit status" 0 "$(chart "${dates[@]}" --scale 2 --png -)"
check "--scale 2: a PNG of 1280 x 1042" "00000500 00000412" \
  "$(od -An -tx1 -j16 -N8 out | tr -d ' \n' | sed 's/^\(.\{8\}\)/\1 /')"
check "--svg - --pdf FILE: exit status" 0 "$(chart "${dates[@]}" --svg - --pdf chart.pdf)"
check "--svg -: an SVG on standard output" "<?xml" "$(head -c 5 out)"
check "--pdf: a PDF" "%PDF-" "$(head -c 5 chart.pdf)"
check "--svg and --pdf: nothing on standard error" "" "$(err)"
check "--scale 0: a usage error" 2 "$(chart "${dates[@]}" --png x.png --scale 0)"
check "--scale 0: one line" \
  "tavimo-chart: --scale must be a number above 0 and at most 8: 0 (see tavimo-chart --help)" \
  "$(err)"
check "--scale 0: nothing made" "no" "$([ -e x.png ] && echo yes || echo no)"
check "--svg - --pdf -: a usage error" 2 "$(chart "${dates[@]}" --svg - --pdf -)"

# A full standard output.
status=0
"$work/bin/tavimo-chart" "${dates[@]}" --ops - >/dev/full 2>"$work/err" || status=$?
check "standard output full: exit status" 2 "$status"
check "standard output full: the message" \
  "tavimo-chart: cannot write --ops -: write standard output: No space left on device" "$(err)"

# All or nothing: a device that fails after the files leaves every file as it was, with nothing
# beside it.
mkdir together
echo old >together/o.png
check "a failing device after files: exit status" 2 \
  "$(chart "${dates[@]}" --png together/o.png --ops together/new.jsonl --svg /dev/full)"
check "a failing device after files: the message" \
  "tavimo-chart: cannot write --svg /dev/full: write /dev/full: No space left on device" "$(err)"
check "a failing device after files: the old file kept" "old" "$(cat together/o.png)"
check "a failing device after files: nothing new" "o.png" "$(ls -A together)"

# A FIFO with a reader that starts after the tool: the tool waits for it. The reader gives up
# after a while should no writer come.
mkfifo fifo
(sleep 0.2; timeout 30 cat fifo >from-fifo) &
reader=$!
check "a FIFO: exit status" 0 "$(chart "${dates[@]}" --png fifo)"
wait "$reader"
reader=""
check "a FIFO: the bytes arrived" "" "$(cmp from-fifo ref.png 2>&1)"
check "a FIFO: still a FIFO" "fifo" "$(stat -c %F fifo)"
check "a FIFO: nothing on standard error" "" "$(err)"

ln -s missing/chart.png dangling
before=$(ls -A)
check "a link to no file: exit status" 2 "$(chart "${dates[@]}" --png dangling)"
check "a link to no file: the message" \
  "tavimo-chart: cannot write --png dangling: a symbolic link to no file" "$(err)"
check "a link to no file: still the link" "missing/chart.png" "$(readlink dangling)"
check "a link to no file: nothing made" "$before" "$(ls -A)"
check "a link to no file: no target made" "no" "$([ -e dangling ] && echo yes || echo no)"

mkdir folder
check "a folder: exit status" 2 "$(chart "${dates[@]}" --ops folder)"
check "a folder: the message" "tavimo-chart: cannot write --ops folder: a folder" "$(err)"
check "a folder: still empty" "" "$(ls -A folder)"

echo old >kept.png
ln -s kept.png link.png
check "a link to a file: exit status" 0 "$(chart "${dates[@]}" --png link.png)"
check "a link to a file: still the link" "kept.png" "$(readlink link.png)"
check "a link to a file: the file replaced" "" "$(cmp kept.png ref.png 2>&1)"

# The devices, as whoever runs this and, under root, as an unprivileged user too.
devices() {  # who
  local null full
  null=$(node /dev/null) full=$(node /dev/full)
  check "$1: /dev/null: exit status" 0 "$(chart "${dates[@]}" --png /dev/null --ops /dev/null)"
  check "$1: /dev/null: nothing on standard error" "" "$(err)"
  check "$1: /dev/null: still the device" "$null" "$(node /dev/null)"
  check "$1: /dev/full: exit status" 2 "$(chart "${dates[@]}" --png /dev/full)"
  check "$1: /dev/full: one line" 1 "$(lines err)"
  check "$1: /dev/full: the message" \
    "tavimo-chart: cannot write --png /dev/full: write /dev/full: No space left on device" "$(err)"
  check "$1: /dev/full: still the device" "$full" "$(node /dev/full)"
  check "$1: /dev/null and /dev/full: exit status" 2 \
    "$(chart "${dates[@]}" --png /dev/null --ops /dev/full)"
  check "$1: nothing left in TMPDIR" "" "$(ls -A "$work/tmp")"
}

if [ "$(id -u)" = 0 ]; then
  devices root
  as=(setpriv --reuid="$uid" --regid="$gid" --init-groups)
  devices "$user"

  # Another user's file that the user may read but not write, in a folder the user may write.
  mkdir -m 1777 shared
  cp ref.png shared/theirs.png
  chmod 644 shared/theirs.png
  before=$(node shared/theirs.png)
  check "another user's file: exit status" 2 "$(chart "${dates[@]}" --ops shared/theirs.png)"
  check "another user's file: the message" \
    "tavimo-chart: cannot write --ops shared/theirs.png: open for writing shared/theirs.png: Permission denied" \
    "$(err)"
  check "another user's file: left as it was" "$before" "$(node shared/theirs.png)"
  check "another user's file: the same bytes" "" "$(cmp shared/theirs.png ref.png 2>&1)"
  check "another user's file: nothing beside it" "theirs.png" "$(ls -A shared)"

  # Links: followed only when they are the running user's or root's, the kernel's rule for sticky
  # folders applied in every folder, for every output and every link on the way.
  as=()
  echo "root's alone" >secret
  chmod 600 secret
  ln -s secret planted
  chown -h "$uid" planted
  for option in --png --svg --pdf --ops --ics --days; do
    check "root, $option through the user's link: exit status" 2 \
      "$(chart "${dates[@]}" "$option" planted)"
    check "root, $option through the user's link: the message" \
      "tavimo-chart: cannot write $option planted: the symbolic link planted belongs to another user" \
      "$(err)"
  done
  ln -s planted chained
  check "root, its link to the user's link: exit status" 2 "$(chart "${dates[@]}" --png chained)"
  check "root, its link to the user's link: the message" \
    "tavimo-chart: cannot write --png chained: the symbolic link planted belongs to another user" \
    "$(err)"
  ln -s /dev/null planted-null
  chown -h "$uid" planted-null
  check "root, the user's link to a device: exit status" 2 \
    "$(chart "${dates[@]}" --png planted-null)"
  mkdir -m 1777 sticky
  ln -s ../secret sticky/planted
  chown -h "$uid" sticky/planted
  check "root, the user's link in a sticky folder: exit status" 2 \
    "$(chart "${dates[@]}" --ops sticky/planted)"
  check "root, the user's links: the file as it was" "root's alone" "$(cat secret)"
  check "root, the user's links: still links" "secret planted ../secret" \
    "$(readlink planted) $(readlink chained) $(readlink sticky/planted)"
  check "root, the user's links: nothing made" "planted" "$(ls -A sticky)"
  check "root, /dev/stdout: exit status" 0 "$(chart "${dates[@]}" --ops /dev/stdout)"
  check "root, /dev/stdout: the file's bytes" "" "$(cmp out ref.jsonl 2>&1)"

  as=(setpriv --reuid="$uid" --regid="$gid" --init-groups)
  echo old >sticky/users.png
  chown "$uid:$gid" sticky/users.png
  ln -s users.png sticky/own
  chown -h "$uid" sticky/own
  check "the user, their own link: exit status" 0 "$(chart "${dates[@]}" --png sticky/own)"
  check "the user, their own link: the file replaced" "" "$(cmp sticky/users.png ref.png 2>&1)"
  echo old >sticky/users.png
  ln -s users.png sticky/roots
  check "the user, root's link: exit status" 0 "$(chart "${dates[@]}" --png sticky/roots)"
  check "the user, root's link: the file replaced" "" "$(cmp sticky/users.png ref.png 2>&1)"
  echo old >sticky/users.png
  ln -s users.png sticky/nobodys
  chown -h nobody sticky/nobodys
  check "the user, another user's link: exit status" 2 \
    "$(chart "${dates[@]}" --png sticky/nobodys)"
  check "the user, another user's link: the message" \
    "tavimo-chart: cannot write --png sticky/nobodys: the symbolic link sticky/nobodys belongs to another user" \
    "$(err)"
  check "the user, another user's link: the file as it was" "old" "$(cat sticky/users.png)"
  check "the user's links: nothing left beside them" "nobodys own planted roots users.png" \
    "$(ls -A sticky | tr '\n' ' ' | sed 's/ $//')"
else
  devices "$(id -un)"
fi

echo "outputs: $failures failed"
[ "$failures" = 0 ]
