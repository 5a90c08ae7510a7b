#!/usr/bin/env bash
# Checks the help pages installed for the help window (the folder tavimo-help/
# beside the program): the first page index.htm and the contents tavimo.hhc are
# there, every page is UTF-8 and says so (the window reads the bytes by that
# declaration), and every link between the pages and every topic of the
# contents, with its #part, leads to a file and a part that exist.
#   usage: check_pages.sh path/to/tavimo-help
set -euo pipefail

dir=${1:?usage: check_pages.sh path/to/tavimo-help}
fail() { echo "check_pages.sh: $*" >&2; exit 1; }

[ -d "$dir" ] || fail "$dir is not a folder"
[ -f "$dir/index.htm" ] || fail "$dir has no first page index.htm"
[ -f "$dir/style.css" ] || fail "$dir has no style.css"
for f in "$dir"/*.hh[pk]; do
  [ -e "$f" ] && fail "$(basename "$f") is for the compiler, not for the help window"
done
[ -f "$dir/tavimo.hhc" ] || fail "$dir has no contents file tavimo.hhc"

shopt -s nullglob
pages=("$dir"/*.htm)
[ ${#pages[@]} -ge 2 ] || fail "$dir holds ${#pages[@]} page(s)"
links=0
for page in "${pages[@]}" "$dir/tavimo.hhc"; do
  name=$(basename "$page")
  iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || fail "$name is not UTF-8"
  grep -qiF 'charset=UTF-8' "$page" || fail "$name does not declare charset=UTF-8"
  while IFS= read -r target; do
    file=${target%%#*}
    part=""
    [[ $target == *"#"* ]] && part=${target#*#}
    [ -n "$file" ] || file=$name
    case $file in *:*) continue ;; esac # a link out of the help (mailto:, http:)
    [ -f "$dir/$file" ] || fail "$name links to $file, which is not in $dir"
    if [ -n "$part" ]; then
      grep -qE "(id|name)=\"$part\"" "$dir/$file" || fail "$name links to $file#$part, which has no such part"
    fi
    links=$((links + 1))
  done < <(grep -oE '(href|src)="[^"]*"|name="Local" value="[^"]*"' "$page" | sed -E 's/^.*="(.*)"$/\1/')
done
[ "$links" -gt 0 ] || fail "no links found between the pages"

# The forms are fixed-size: no page may tell the user to drag a frame to enlarge a window.
if drag=$(grep -lE 'ドラッグして[^。]{0,8}(大きく|広げ)' "${pages[@]}"); then
  fail "$(basename "$drag") says a window can be enlarged by dragging its frame"
fi

echo "check_pages.sh: $dir is fine (${#pages[@]} pages, $links links)"
