#!/usr/bin/env bash
# The Debian package's version and time (packaging/package_version.cmake) and its changelog
# (packaging/debian_changelog.cmake), on small source trees made here: a git checkout counts its
# commits, a tree without git (a release archive, also one unpacked inside another repository)
# takes the changelog's latest entry, SOURCE_DATE_EPOCH is the time when set, and a shallow clone
# or a changelog newer than the version is refused, by build_deb.sh in one line.
# Usage: check_package_version.sh SOURCE_DIR CMAKE
set -euo pipefail
. "$(dirname "$0")/../support/missing_tool.sh"

usage="usage: check_package_version.sh SOURCE_DIR CMAKE"
source_dir=$(cd "${1:?$usage}" && pwd)
cmake=${2:?$usage}
for tool in git dpkg-parsechangelog gzip; do
  command -v "$tool" >/dev/null || missing_tool "package version" "$tool is missing"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "package version: FAILED: $*"; failures=$((failures + 1)); }
check() {  # check WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: '$3', not '$2'"
}

# A tree as the package sees it: the project's version, the scripts that read it, and a changelog
# whose latest entry is VERSION, dated 31 Oct 2026 12:00 +0900 (1793415600).
make_tree() {  # make_tree DIR VERSION
  mkdir -p "$1/packaging"
  cp "$source_dir"/packaging/{build_deb.sh,package_version.cmake,source_date_epoch.cmake} "$1/packaging"
  echo 'project(Tavimo VERSION 3.2 LANGUAGES CXX)' >"$1/CMakeLists.txt"
  printf 'tavimo (%s) unstable; urgency=medium\n\n  * A release.\n\n -- A <a@example.org>  Sat, 31 Oct 2026 12:00:00 +0900\n' \
    "$2" >"$1/packaging/changelog"
}
commit_all() {  # commit_all DIR TIME
  git -C "$1" add -A
  GIT_AUTHOR_DATE="@$2 +0000" GIT_COMMITTER_DATE="@$2 +0000" \
    git -C "$1" -c user.name=t -c user.email=t@example.org commit -qm "at $2"
}
# "VERSION EPOCH COMMIT", or the error.
cat >"$work/print.cmake" <<EOF
include("$source_dir/packaging/package_version.cmake")
tavimo_package_version("\${TREE}" 3.2)
if(tavimo_package_error)
  execute_process(COMMAND "\${CMAKE_COMMAND}" -E echo "\${tavimo_package_error}")
else()
  execute_process(COMMAND "\${CMAKE_COMMAND}" -E echo "\${tavimo_package_version} \${tavimo_package_epoch} \${tavimo_package_commit}")
endif()
EOF
version_of() {  # version_of TREE [SOURCE_DATE_EPOCH]
  SOURCE_DATE_EPOCH=${2:-} "$cmake" -DTREE="$1" -P "$work/print.cmake" 2>&1
}

# A checkout of three commits, and the same tree without git.
make_tree "$work/repo" 3.2
git -C "$work/repo" init -q
for t in 1780000000 1780000100 1780000200; do
  echo "$t" >"$work/repo/file"
  commit_all "$work/repo" "$t"
done
head=$(git -C "$work/repo" rev-parse HEAD)
check "a checkout" "3.2.3 1780000200 $head" "$(version_of "$work/repo")"
check "a checkout, SOURCE_DATE_EPOCH set" "3.2.3 5 $head" "$(version_of "$work/repo" 5)"
git -C "$work/repo" archive --prefix=archive/ HEAD | tar -x -C "$work"
check "a release archive" "3.2 1793415600 " "$(version_of "$work/archive")"
check "a release archive, SOURCE_DATE_EPOCH set" "3.2 5 " "$(version_of "$work/archive" 5)"
# Unpacked in a folder of another checkout, it is still a tree without git.
mkdir "$work/repo/unpacked"
git -C "$work/repo" archive --prefix=unpacked/archive/ HEAD | tar -x -C "$work/repo"
check "a release archive inside a checkout" "3.2 1793415600 " "$(version_of "$work/repo/unpacked/archive")"
rm -rf "$work/repo/unpacked"

git clone -q --depth 1 "file://$work/repo" "$work/shallow"
case $(version_of "$work/shallow") in
  *"is a shallow clone"*) ;;
  *) fail "a shallow clone is not refused: $(version_of "$work/shallow")" ;;
esac
# build_deb.sh refuses it in one line, before it builds anything.
out=$("$source_dir/packaging/build_deb.sh" "$work/shallow" "$work/shallow-build" "$work/shallow-out" 2>&1) &&
  fail "build_deb.sh built a shallow clone"
[ "$(wc -l <<<"$out")" = 1 ] && [[ $out == "build_deb.sh: package version: "*"shallow clone"* ]] ||
  fail "build_deb.sh on a shallow clone: $out"
[ ! -e "$work/shallow-build/CMakeCache.txt" ] || fail "build_deb.sh configured a shallow clone"

make_tree "$work/ahead" 3.3
git -C "$work/ahead" init -q
commit_all "$work/ahead" 1780000000
case $(version_of "$work/ahead") in
  *"3.2.1 is older than the latest entry"*"(3.3)"*) ;;
  *) fail "a changelog newer than the version is not refused: $(version_of "$work/ahead")" ;;
esac

# The changelog: an entry of the build's version on top, dated by its time, when the latest is
# another; the release entries unchanged below it; and nothing added when the latest is it.
cat >"$work/changelog.cmake" <<EOF
include("$source_dir/packaging/debian_changelog.cmake")
tavimo_write_changelog("$work/repo/packaging/changelog" "\${VERSION}" 3.2 1780000200 "$head"
  "The Tavimo developers <tavimo@tavimo.org>" "$work/out.gz")
EOF
"$cmake" -DVERSION=3.2.3 -P "$work/changelog.cmake"
gzip -dc "$work/out.gz" >"$work/out"
check "the entry's version" 3.2.3 "$(dpkg-parsechangelog -l "$work/out" -S Version)"
check "the entry's time" 1780000200 "$(dpkg-parsechangelog -l "$work/out" -S Timestamp)"
check "the entry's date" "Thu, 28 May 2026 20:30:00 +0000" "$(dpkg-parsechangelog -l "$work/out" -S Date)"
grep -qF "$head" <(dpkg-parsechangelog -l "$work/out" -S Changes) || fail "the entry does not name commit $head"
cmp -s "$work/repo/packaging/changelog" <(tail -n "$(wc -l <"$work/repo/packaging/changelog")" "$work/out") ||
  fail "the release entries changed under the new entry"
[ "$(od -An -tx1 -j3 -N5 "$work/out.gz" | tr -d ' ')" = 0000000000 ] || fail "changelog.gz keeps a name or a time stamp"
"$cmake" -DVERSION=3.2 -P "$work/changelog.cmake"
gzip -dc "$work/out.gz" | cmp -s "$work/repo/packaging/changelog" - || fail "an entry added to a release's changelog"

[ "$failures" -eq 0 ] || { echo "package version: $failures failure(s)"; exit 1; }
echo "package version: a checkout's count, an archive's changelog, and what is refused, as they should be"
