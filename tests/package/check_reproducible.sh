#!/usr/bin/env bash
# Builds the Debian package twice with packaging/build_deb.sh: from the source tree, and from a
# copy of it made under umask 077 (files 0600, folders 0700, as a checkout in a private home) and
# built under that umask, in two build folders at different paths (one with spaces); and checks that
#   - the two .deb files are the same bytes, and so are the two archives CPack makes of them;
#   - the package has Debian's modes whatever the umask: folders 0755, files 0644, programs 0755;
#   - neither the source folder nor a build folder is named in the package, nor in the unstripped
#     programs (their debug information decides their build id), so that another source folder
#     gives the same bytes too;
#   - the programs carry Debian's hardening: lintian shows no hardening tag, and readelf shows a
#     position-independent executable, relro, bindnow, the stack protector and fortified calls.
# A difference is shown with diffoscope when it is installed, else member by member.
# Usage: check_reproducible.sh SOURCE_DIR CPACK
set -euo pipefail
. "$(dirname "$0")/../support/missing_tool.sh"

source_dir=$(cd "${1:?usage: check_reproducible.sh SOURCE_DIR CPACK}" && pwd)
cpack=${2:?usage: check_reproducible.sh SOURCE_DIR CPACK}
for tool in dpkg-buildflags dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian readelf ninja ar tar; do
  command -v "$tool" >/dev/null || missing_tool reproducible "$tool is missing"
done
# The commit's time when the tree is a checkout, the changelog's latest entry's if not, as
# build_deb.sh takes it; set here for the archives too, which CPack makes outside build_deb.sh.
checkout=no
[ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$source_dir" && pwd -P)" ] && checkout=yes
if [ "$checkout" = yes ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
else
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)
fi
export SOURCE_DATE_EPOCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "reproducible: FAILED: $*"; failures=$((failures + 1)); }

one=$work/one/build
two="$work/second build/at another depth/build"
# The copy under umask 077: a clone of the checkout (the same commits, so the same version) with
# the work tree's changes on it, or the tree as it is without git; no build folder.
copy="$work/second build/source"
files=$work/changed-files
(
  umask 077
  if [ "$checkout" = yes ]; then
    git clone -q "$source_dir" "$copy"
    git -C "$source_dir" ls-files -z --deleted | (cd "$copy" && xargs -0r rm -f --)
    git -C "$source_dir" ls-files -z --modified --others --exclude-standard >"$files.all"
    (cd "$source_dir" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) <"$files.all" >"$files"
  else
    mkdir -p "$copy"
    (cd "$source_dir" && find . -path './build*' -prune -o ! -type d -print0) >"$files"
  fi
  tar -C "$source_dir" --null -T "$files" -cf - | tar -C "$copy" --no-same-permissions -xf -
) || { echo "reproducible: FAILED: the copy of $source_dir made under umask 077"; exit 1; }
# Both at once, four jobs each.
"$source_dir/packaging/build_deb.sh" "$source_dir" "$one" "$work/one/out" 4 >"$work/one.log" 2>&1 &
first=$!
(umask 077 && "$copy/packaging/build_deb.sh" "$copy" "$two" "$work/two/out" 4) >"$work/two.log" 2>&1 ||
  { tail -40 "$work/two.log"; echo "reproducible: FAILED: the second build"; exit 1; }
wait "$first" || { tail -40 "$work/one.log"; echo "reproducible: FAILED: the first build"; exit 1; }
# The archives, the second under umask 077 too.
for side in one two; do
  build=$one mask=022
  [ "$side" = two ] && build=$two mask=077
  (umask $mask && "$cpack" --config "$build/CPackConfig.cmake" -G TGZ -B "$work/$side/out") >>"$work/$side.log" 2>&1 ||
    { tail -20 "$work/$side.log"; echo "reproducible: FAILED: cpack -G TGZ"; exit 1; }
done
deb=$(cd "$work/one/out" && ls tavimo_*_"$(dpkg --print-architecture)".deb)
tgz=$(cd "$work/one/out" && ls tavimo-3.2-*.tar.gz)

# Where two packages differ: diffoscope, or the members of the .deb unpacked and compared.
show_difference() {  # show_difference FILE_ONE FILE_TWO
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$1" "$2" | head -80 || true
    return
  fi
  local side file
  for side in a b; do
    file=$1
    [ "$side" = b ] && file=$2
    mkdir -p "$work/diff/$side/data" "$work/diff/$side/control"
    ar tv "$file" || true
    (cd "$work/diff/$side" && ar x "$file") || { cmp "$1" "$2" || true; return; }
    tar xf "$work/diff/$side"/data.tar.* -C "$work/diff/$side/data"
    tar xf "$work/diff/$side"/control.tar.* -C "$work/diff/$side/control"
  done
  for member in "$work/diff/a"/*; do
    [ -f "$member" ] && { cmp "$member" "$work/diff/b/${member##*/}" || true; }
  done
  diff -r "$work/diff/a/control" "$work/diff/b/control" || true
  diff -rq "$work/diff/a/data" "$work/diff/b/data" || true
}
cmp -s "$work/one/out/$deb" "$work/two/out/$deb" ||
  { show_difference "$work/one/out/$deb" "$work/two/out/$deb"; fail "the two $deb differ"; }
cmp -s "$work/one/out/$tgz" "$work/two/out/$tgz" || fail "the two $tgz differ"

# No folder of this build in the programs, not even in their debug information.
for exe in tavimo32.exe tavimo-chart; do
  for dir in "$source_dir" "$copy" "$one" "$two" "$work"; do
    for build in "$one" "$two"; do
      ! grep -qaF -- "$dir" "$build/bin/$exe" || fail "$build/bin/$exe names $dir"
    done
  done
done

# Debian's modes in the package built under umask 077, its data and its control files.
extra=$(dpkg-deb -c "$work/two/out/$deb" | awk '{ print $1, $6 }' |
  grep -vE '^(drwxr-xr-x|-rw-r--r--|lrwxrwxrwx) |^-rwxr-xr-x \./usr/lib/tavimo/(tavimo32\.exe|tavimo-chart)$|^-r--r--r-- \./usr/lib/tavimo/tavimo\.dat$' || true)
[ -z "$extra" ] || fail "under umask 077, modes other than Debian's: $extra"
extra=$(dpkg-deb --ctrl-tarfile "$work/two/out/$deb" | tar tvf - | awk '{ print $1, $6 }' |
  grep -vxE 'drwxr-xr-x \./|-rw-r--r-- \./(control|md5sums)|-rwxr-xr-x \./postinst' || true)
[ -z "$extra" ] || fail "under umask 077, control files with other modes: $extra"

root=$work/root
dpkg-deb -x "$work/one/out/$deb" "$root"
for dir in "$source_dir" "$copy" "$one" "$two"; do
  named=$(grep -rlaF -- "$dir" "$root" || true)
  [ -z "$named" ] || fail "the package names $dir in: $named"
done

# Hardening, read by lintian (its hardening-* tags are informational: -I shows them) and readelf.
lintian -I --fail-on none "$work/one/out/$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian did not run"; }
tags=$(grep -E '^[EWI]: .*hardening-' "$work/lintian.log" || true)
[ -z "$tags" ] || fail "lintian: $tags"
grep -E '^[EW]: ' "$work/lintian.log" || true
for exe in tavimo32.exe tavimo-chart; do
  file=$root/usr/lib/tavimo/$exe
  readelf -hW "$file" | grep -qE 'Type: +DYN' || fail "$exe is not position-independent"
  readelf -lW "$file" | grep -qw GNU_RELRO || fail "$exe has no relro segment"
  readelf -dW "$file" | grep -qE '\(FLAGS\) +BIND_NOW' || fail "$exe is not bound now"
  symbols=$(readelf --dyn-syms -W "$file")
  grep -qw '__stack_chk_fail' <<<"$symbols" || fail "$exe has no stack protector"
  grep -qE ' __[a-z]+_chk(@|$)' <<<"$symbols" || fail "$exe calls no fortified function"
done

[ "$failures" -eq 0 ] || { echo "reproducible: $failures failure(s)"; exit 1; }
echo "reproducible: $deb and $tgz the same bytes from two source and build folders and umasks, hardened"
