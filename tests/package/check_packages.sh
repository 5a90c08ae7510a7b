#!/usr/bin/env bash
# Builds the Debian package and the portable archive from a build folder with CPack, into a
# folder of its own, and checks what a user gets: the Debian package's files, links, modes and
# control fields, its version, changelog and Installed-Size, the postinst that mends the folders of
# an older package, lintian without errors, the AppStream metainfo, the desktop entries and the man
# pages; the archive's layout, and an update by a newer archive that keeps the user's data file;
# and the portable install into a folder whose name has a space.
# Usage: check_packages.sh SOURCE_DIR BUILD_DIR CPACK CMAKE
set -euo pipefail
. "$(dirname "$0")/../support/missing_tool.sh"

usage="usage: check_packages.sh SOURCE_DIR BUILD_DIR CPACK CMAKE"
source_dir=$(cd "${1:?$usage}" && pwd -P)
build=$(cd "${2:?$usage}" && pwd)
cpack=${3:?$usage}
cmake=${4:?$usage}
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian appstreamcli desktop-file-validate groff readelf; do
  command -v "$tool" >/dev/null || missing_tool package "$tool is missing"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "package: FAILED: $*"; failures=$((failures + 1)); }

"$cpack" --config "$build/CPackConfig.cmake" -G "DEB;TGZ" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "package: FAILED: cpack"; exit 1; }
# The package's version: the program's (3.2) and the number of commits in a checkout, the
# changelog's latest in a tree without git; its time that of HEAD's commit, or of that entry.
changelog=$source_dir/packaging/changelog
if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
  version=3.2.$(git -C "$source_dir" rev-list --count HEAD)
  epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
else
  version=$(dpkg-parsechangelog -l "$changelog" -S Version)
  epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$changelog" -S Timestamp)}
fi
deb=$work/out/tavimo_${version}_$(dpkg --print-architecture).deb
tgz=$(ls "$work"/out/tavimo-3.2-*.tar.gz 2>/dev/null | head -1)
[ -f "$deb" ] || { ls "$work/out"; echo "package: FAILED: no $(basename "$deb")"; exit 1; }
[ -n "$tgz" ] || { ls "$work/out"; echo "package: FAILED: no tavimo-3.2-*.tar.gz"; exit 1; }

# --- The Debian package's files: "MODE PATH" or "link PATH -> TARGET" for each that must be there.
dpkg-deb -c "$deb" | awk '{ mode = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print mode, $0 }' \
  >"$work/deb.list"
has() {  # has LIST MODE PATH [-> TARGET]
  local list=$1; shift
  grep -qxF -- "$*" "$list" || fail "$(basename "$list" .list): no '$*'"
}
while read -r entry; do
  has "$work/deb.list" $entry
done <<'EOF'
-rwxr-xr-x ./usr/lib/tavimo/tavimo32.exe
-rwxr-xr-x ./usr/lib/tavimo/tavimo-chart
-rw-r--r-- ./usr/lib/tavimo/tavimo.chm
-r--r--r-- ./usr/lib/tavimo/tavimo.dat
-rw-r--r-- ./usr/lib/tavimo/tavimo-help/index.htm
-rw-r--r-- ./usr/lib/tavimo/tavimo-help/tavimo.hhc
lrwxrwxrwx ./usr/bin/tavimo -> ../lib/tavimo/tavimo32.exe
lrwxrwxrwx ./usr/bin/tavimo-chart -> ../lib/tavimo/tavimo-chart
-rw-r--r-- ./usr/share/applications/tavimo.desktop
-rw-r--r-- ./usr/share/metainfo/org.tavimo.tavimo.metainfo.xml
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/tavimo.svg
-rw-r--r-- ./usr/share/man/man1/tavimo.1.gz
-rw-r--r-- ./usr/share/man/man1/tavimo-chart.1.gz
-rw-r--r-- ./usr/share/doc/tavimo/copyright
-rw-r--r-- ./usr/share/doc/tavimo/changelog.gz
EOF
for size in 16 22 24 32 48 64 128 256; do
  has "$work/deb.list" "-rw-r--r--" "./usr/share/icons/hicolor/${size}x${size}/apps/tavimo.png"
done
# Debian's modes, none other: folders 0755, files 0644, the programs 0755 and tavimo.dat 0444.
extra=$(grep -vE '^(drwxr-xr-x|-rw-r--r--|lrwxrwxrwx) |^-rwxr-xr-x \./usr/lib/tavimo/(tavimo32\.exe|tavimo-chart)$|^-r--r--r-- \./usr/lib/tavimo/tavimo\.dat$' \
  "$work/deb.list" || true)
[ -z "$extra" ] || fail "modes other than Debian's: $extra"
# Nothing else in /usr/bin, nothing outside /usr, and every file root's.
extra=$(grep -E ' \./usr/bin/.' "$work/deb.list" | grep -vE ' \./usr/bin/(tavimo|tavimo-chart) -> ' || true)
[ -z "$extra" ] || fail "more in /usr/bin: $extra"
extra=$(grep -vE ' \./(usr/.*)?$' "$work/deb.list" || true)
[ -z "$extra" ] || fail "outside /usr: $extra"
extra=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$extra" ] || fail "not root's: $extra"

root=$work/deb
dpkg-deb -x "$deb" "$root"
for exe in tavimo32.exe tavimo-chart; do
  readelf -S "$root/usr/lib/tavimo/$exe" | grep -qE '\.symtab|\.debug_' && fail "$exe is not stripped"
done
cmp -s "$root/usr/lib/tavimo/tavimo.dat" "$build/records/tavimo.dat" ||
  fail "the package's tavimo.dat is not the initial data file"

# --- Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavimo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
# Installed-Size as dpkg-gencontrol counts the files: each file rounded up to whole KiB, 1 KiB for
# each folder and each link (whose size is its target's name).
size=$(dpkg-deb -c "$deb" | awk '{ if ($1 ~ /^-/) kib += int(($3 + 1023) / 1024); else kib += 1 } END { print kib }')
[ "$(field Installed-Size)" = "$size" ] || fail "Installed-Size: $(field Installed-Size), not $size KiB"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
field Maintainer | grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer without an address: $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "Description has no long text"
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for p in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n; do
  grep -qxF "$p" <<<"$depends" || fail "Depends has no $p: $(field Depends)"
done
# The Wayland plugin is recommended; the help needs neither a viewer nor a browser: a CHM viewer
# is only suggested.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"
suggests=$(field Suggests)
grep -qF 'xchm | kchmviewer' <<<"$suggests" || fail "Suggests has no 'xchm | kchmviewer': $suggests"
grep -qw xdg-utils <<<"$suggests" || fail "Suggests has no xdg-utils: $suggests"

# --- The changelog: an entry for the package's version on top, dated by its time, above the
# release entries (an entry of its own in a checkout, the latest release's without git).
gzip -dc "$root/usr/share/doc/tavimo/changelog.gz" >"$work/changelog"
top_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$top_version" = "$version" ] || fail "the changelog's latest entry is $top_version, not $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Timestamp)" = "$epoch" ] ||
  fail "the changelog's latest entry is not dated $epoch: $(dpkg-parsechangelog -l "$work/changelog" -S Date)"
grep -qxF 'tavimo (3.2) unstable; urgency=medium' "$work/changelog" || fail "the changelog lost the entry of 3.2"
cmp -s "$changelog" <(tail -n "$(wc -l <"$changelog")" "$work/changelog") ||
  fail "the changelog's release entries are not those of packaging/changelog"

# --- postinst: an upgrade from 3.2 gives the program's folders, 0700 in a package of 3.2 built
# under umask 077, the mode 0755 again; not an upgrade from a later version, nor a first install,
# nor a folder whose mode the administrator set with dpkg-statoverride.
dpkg-deb -e "$deb" "$work/control"
postinst_case() {  # postinst_case "ARGS" STATOVERRIDE EXPECTED_LIB_MODE EXPECTED_DOC_MODE
  local fake=$work/fake-root
  rm -rf "$fake"
  mkdir -p "$fake/usr/lib/tavimo/tavimo-help" "$fake/usr/share/doc/tavimo" "$fake/var/lib/dpkg"
  chmod 0700 "$fake/usr/lib/tavimo" "$fake/usr/lib/tavimo/tavimo-help" "$fake/usr/share/doc/tavimo"
  [ "$2" = - ] || echo "root root 0700 $2" >"$fake/var/lib/dpkg/statoverride"
  # shellcheck disable=SC2086
  DPKG_ROOT=$fake "$work/control/postinst" $1 || fail "postinst $1 failed"
  local got
  got="$(stat -c %a "$fake/usr/lib/tavimo") $(stat -c %a "$fake/usr/lib/tavimo/tavimo-help") $(stat -c %a "$fake/usr/share/doc/tavimo")"
  [ "$got" = "$3" ] || fail "postinst $1 (statoverride: $2): folders $got, not $3"
}
postinst_case "configure 3.2" - "755 755 755"
postinst_case "configure 3.2.1" - "700 700 700"
postinst_case "configure" - "700 700 700"
postinst_case "abort-upgrade 3.2" - "700 700 700"
postinst_case "configure 3.2" /usr/lib/tavimo "700 755 755"

# --- lintian: no error (the warnings are shown).
lintian --fail-on error --info "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
grep -E '^[EW]:' "$work/lintian.log" || true

# --- The metainfo, the desktop entry, the man pages.
# The AppStream id is org.tavimo.tavimo and the desktop entry tavimo.desktop (the name of the
# Wayland app id and of the X11 window class, tavimo): the metainfo's launchable ties the two, and
# validate-tree checks the package's tree as a whole, the launchable's desktop entry there too.
appstreamcli validate-tree --pedantic --no-net "$root" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "appstreamcli validate-tree"; }
grep -qx '<id>org.tavimo.tavimo</id>' <(sed 's/^ *//' "$root"/usr/share/metainfo/org.tavimo.tavimo.metainfo.xml) ||
  fail "the metainfo's id is not org.tavimo.tavimo, the name of its file"
grep -qx '<launchable type="desktop-id">tavimo.desktop</launchable>' <(sed 's/^ *//' "$root"/usr/share/metainfo/*.xml) ||
  fail "the metainfo does not launch tavimo.desktop"

check_entry() {  # check_entry FILE EXEC
  local out
  out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate $1: $out"
  for line in "Exec=$2" "Icon=tavimo" "StartupWMClass=tavimo" "Type=Application"; do
    grep -qxF "$line" "$1" || fail "$1 has no $line"
  done
}
check_entry "$root/usr/share/applications/tavimo.desktop" /usr/bin/tavimo

for page in tavimo tavimo-chart; do
  gz=$root/usr/share/man/man1/$page.1.gz
  [ -f "$gz" ] || continue
  # gzip -n: no file name and a zero time stamp (bytes 4 to 7) in the header.
  [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || fail "$page.1.gz keeps a name or a time stamp"
  warnings=$(gzip -dc "$gz" | groff -man -ww -z 2>&1) || fail "groff $page.1"
  [ -z "$warnings" ] || fail "groff warns on $page.1: $warnings"
done

# --- The archive: the portable folder under tavimo/, the data file writable.
tar tzvf "$tgz" | awk '{ mode = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print mode, $0 }' >"$work/tgz.list"
while read -r entry; do
  has "$work/tgz.list" $entry
done <<'EOF'
-rwxr-xr-x tavimo/bin/tavimo32.exe
-rwxr-xr-x tavimo/bin/tavimo-chart
-rw-r--r-- tavimo/bin/tavimo.chm
-rw-r--r-- tavimo/bin/tavimo.dat
-rw-r--r-- tavimo/bin/tavimo-help/index.htm
-rw-r--r-- tavimo/bin/tavimo-help/tavimo.hhc
-rw-r--r-- tavimo/share/applications/tavimo.desktop
-rw-r--r-- tavimo/share/man/man1/tavimo.1.gz
-rw-r--r-- tavimo/share/icons/hicolor/32x32/apps/tavimo.png
EOF
extra=$(grep -v ' tavimo/' "$work/tgz.list" || true)
[ -z "$extra" ] || fail "outside tavimo/ in the archive: $extra"
extra=$(grep -E ' tavimo/(usr|lib)/' "$work/tgz.list" || true)
[ -z "$extra" ] || fail "the Debian layout in the archive: $extra"

# A newer archive unpacked over an older one, as the README and the help's page of the birthday
# data say: as it is, it replaces the user's data file with the empty one (the page warns of it);
# with the page's --exclude, every file is replaced but the user's data file.
exclude=$(grep -oE 'tar xzf [^<]* --exclude=[^ <]+' "$source_dir/help/pages/birthday.htm" | head -1)
exclude=${exclude##*--exclude=}
[ -n "$exclude" ] || fail "the help's page of the birthday data gives no update that keeps tavimo.dat"
mkdir "$work/home"
tar xzf "$tgz" -C "$work/home"
check_entry "$work/home/tavimo/share/applications/tavimo.desktop" tavimo32.exe
printf 'records of the user\r\n' >"$work/home/tavimo/bin/tavimo.dat"
tar xzf "$tgz" -C "$work/home"
cmp -s "$work/home/tavimo/bin/tavimo.dat" "$build/records/tavimo.dat" ||
  fail "unpacking the archive again kept tavimo.dat, which the help says it replaces"
printf 'records of the user\r\n' >"$work/home/tavimo/bin/tavimo.dat"
printf 'an older program' >"$work/home/tavimo/bin/tavimo32.exe"
tar xzf "$tgz" -C "$work/home" --exclude="$exclude"
[ "$(cat "$work/home/tavimo/bin/tavimo.dat")" = $'records of the user\r' ] || fail "the update replaced tavimo.dat"
cmp -s "$work/home/tavimo/bin/tavimo32.exe" "$root/usr/lib/tavimo/tavimo32.exe" ||
  fail "the update did not replace tavimo32.exe"

# The portable install: its desktop entry starts the program by its full path, quoted for the
# space; its data file is writable, and an install again keeps the user's.
portable="$work/my programs/tavimo"
"$cmake" --install "$build" --prefix "$portable" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
check_entry "$portable/share/applications/tavimo.desktop" "\"$portable/bin/tavimo32.exe\""
[ "$(stat -c %a "$portable/bin/tavimo.dat")" = 644 ] || fail "the portable tavimo.dat is not 0644"
printf 'records of the user\r\n' >"$portable/bin/tavimo.dat"
"$cmake" --install "$build" --prefix "$portable" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install again"; }
[ "$(cat "$portable/bin/tavimo.dat")" = $'records of the user\r' ] || fail "installing again replaced tavimo.dat"

[ "$failures" -eq 0 ] || { echo "package: $failures failure(s)"; exit 1; }
echo "package: $(basename "$deb") and $(basename "$tgz") as they should be"
