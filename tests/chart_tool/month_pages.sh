#!/usr/bin/env bash
# tavimo-chart --months N --pdf read by poppler's pdfinfo and pdftotext: N pages of the one
# month's size, each page with the text of that month's own PDF, over a year's end and up to
# 9999-12, where the months stop. CTest runs it as chart_tool.month_pages.
#
#   tests/chart_tool/month_pages.sh BIN_DIR
#
# Exit status: 0 when every check passes, 1 on a failure, 77 when poppler-utils is missing where
# tools/setup --test has not run.
set -euo pipefail

bin=$(cd "${1:?usage: month_pages.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/../support/missing_tool.sh"
command -v pdfinfo >/dev/null || missing_tool month_pages "pdfinfo (poppler-utils) is missing"
command -v pdftotext >/dev/null || missing_tool month_pages "pdftotext (poppler-utils) is missing"
check_name=month_pages
. "$(dirname "$0")/../support/check.sh"

work=$(mktemp -d /tmp/tavimo-month-pages.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

chart() { "$bin/tavimo-chart" --today 2024-06-10 --name 山田 "$@" 2>"$work/err"; }
info() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }

# birth, first month, count, the months of the pages
while read -r birth first count months; do
  run="$work/run-$first-$count.pdf"
  check "$first x $count: exit status" 0 "$(chart --birth "$birth" --month "$first" \
    --months "$count" --pdf "$run"; echo $?)"
  set -- $months
  check "$first x $count: pages" "$#" "$(info "$run" Pages)"
  page=0
  for month in $months; do
    page=$((page + 1))
    chart --birth "$birth" --month "$month" --pdf "$work/$month.pdf"
    check "$first x $count: page $page's size" "$(info "$work/$month.pdf" "Page size")" \
      "$(pdfinfo -f "$page" -l "$page" "$run" | sed -n "s/^Page *$page size: *//p")"
    pdftotext "$work/$month.pdf" "$work/alone.txt"
    pdftotext -f "$page" -l "$page" "$run" "$work/page.txt"
    check "$first x $count: page $page's text is $month's" "" \
      "$(diff "$work/alone.txt" "$work/page.txt" 2>&1 | head -n 3)"
  done
done <<'RUNS'
1985-03-15 2024-03 1 2024-03
1990-05-15 2024-11 3 2024-11 2024-12 2025-01
9000-01-01 9999-11 3 9999-11 9999-12
RUNS

# With --caption each page says whose chart and its own month, as that month's own PDF does.
check "captioned: exit status" 0 "$(chart --birth 1990-05-15 --month 2024-12 --months 2 \
  --caption --pdf "$work/captioned.pdf"; echo $?)"
page=0
for month in 2024-12 2025-01; do
  page=$((page + 1))
  chart --birth 1990-05-15 --month "$month" --caption --pdf "$work/captioned-$month.pdf"
  pdftotext "$work/captioned-$month.pdf" "$work/alone.txt"
  pdftotext -f "$page" -l "$page" "$work/captioned.pdf" "$work/page.txt"
  check "captioned: page $page's text is $month's" "" \
    "$(diff "$work/alone.txt" "$work/page.txt" 2>&1 | head -n 3)"
  words="$((10#${month%-*}))年$((10#${month#*-}))月"
  check "captioned: page $page says $words" 1 "$(grep -c "^$words\$" "$work/page.txt")"
done

echo "month_pages: $failures failed"
[ "$failures" = 0 ]
