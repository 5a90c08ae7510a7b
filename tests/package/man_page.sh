#!/usr/bin/env bash
# The manual page of tavimo renders without a warning and has its KEYS section (the keys it names
# are checked against the forms' key tables by tests/platform/qt/runtime/form_keys_test.cpp).
#
#   tests/package/man_page.sh PAGE
#
# Exit status: 0 when every check passes, 1 on a failure, 77 when groff is missing.
set -euo pipefail
. "$(dirname "$0")/../support/missing_tool.sh"

page=${1:?usage: man_page.sh PAGE}
command -v groff >/dev/null || missing_tool man_page "groff is missing"

failures=0
fail() { echo "man_page: FAILED: $1"; failures=$((failures + 1)); }

for device in utf8 ascii; do
  warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1) || fail "groff -T$device exits $?"
  [ -z "$warnings" ] || fail "groff -T$device warns: $warnings"
done
text=$(groff -man -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g')
grep -q '^KEYS$' <<<"$text" || fail "the page has no KEYS section"

echo "man_page: $failures failed"
[ "$failures" = 0 ]
