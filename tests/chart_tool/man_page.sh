#!/usr/bin/env bash
# The manual page of tavimo-chart: groff renders it without a warning, it names every option the
# usage names, and its version is the program's. CTest runs it as chart_tool.man_page.
#
#   tests/chart_tool/man_page.sh BIN_DIR PAGE
#
# Exit status: 0 when every check passes, 1 on a failure, 77 when groff is missing.
set -euo pipefail
. "$(dirname "$0")/../support/missing_tool.sh"

bin=${1:?usage: man_page.sh BIN_DIR PAGE}
page=${2:?usage: man_page.sh BIN_DIR PAGE}
command -v groff >/dev/null || missing_tool man_page "groff is missing"

failures=0
fail() { echo "man_page: FAILED: $1"; failures=$((failures + 1)); }

for device in utf8 ascii; do
  warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1) || fail "groff -T$device exits $?"
  [ -z "$warnings" ] || fail "groff -T$device warns: $warnings"
done

# Squeezed: the justified lines spread their spaces by where they fall on the page.
text=$(groff -man -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g' | tr -s ' ')
for option in $("$bin/tavimo-chart" --help | grep -oE -- '--[a-z]+' | sort -u); do
  grep -qF -- "$option" <<<"$text" || fail "the page does not name $option"
done
version=$("$bin/tavimo-chart" --version)
grep -qF "\"Tavimo ${version#tavimo-chart }\"" "$page" || fail "the page is not of $version"
grep -qF "$version" <<<"$text" || fail "the page does not say $version"

echo "man_page: $failures failed"
[ "$failures" = 0 ]
