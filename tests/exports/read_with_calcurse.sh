#!/usr/bin/env bash
# A calendar of several months (tavimo-chart --months) read by calcurse, a calendar program of its
# own: it takes every event of the file (none skipped), and it shows the same days and events as
# when it reads the months' own files one by one. Over a year's end, a leap February, a whole year.
# CTest runs it as exports.calcurse.
#
#   tests/exports/read_with_calcurse.sh TAVIMO_CHART
#
# Exit status: 0 when every check passes, 1 on a failure, 77 when calcurse is missing where
# tools/setup --test has not run.
set -euo pipefail
. "$(dirname "$0")/../support/missing_tool.sh"
check_name=calcurse
. "$(dirname "$0")/../support/check.sh"

chart=${1:?usage: read_with_calcurse.sh TAVIMO_CHART}
command -v calcurse >/dev/null || missing_tool calcurse "calcurse is missing"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# calcurse DATA_DIR ARG...: calcurse on a data folder of its own, dates written year first.
cal() {
  local data=$1
  shift
  HOME="$work" calcurse -D "$data" --input-datefmt 4 --output-datefmt '%Y-%m-%d' "$@"
}
# The month after YYYY-MM.
next_month() { date -u -d "$1-01 +1 month" +%Y-%m; }

# first month | months | birth
for run in "2024-11|3|1985-03-15" "2024-01|3|2000-02-29" "2027-01|12|1990-07-01"; do
  IFS='|' read -r first months birth <<<"$run"
  last=$first
  for _ in $(seq 2 "$months"); do last=$(next_month "$last"); done
  end=$(date -u -d "$(next_month "$last")-01 -1 day" +%F)
  "$chart" --birth "$birth" --month "$first" --months "$months" --today "$first-01" --name 山田 \
    --ics "$work/all.ics"
  mkdir "$work/all" "$work/one"
  report=$(cal "$work/all" -i "$work/all.ics" 2>&1)
  events=$(grep -c '^BEGIN:VEVENT' "$work/all.ics")
  check "$first x$months: every event taken" "0 apps / $events events / 0 todos / 0 skipped" \
    "$(grep -o '[0-9]* apps / [0-9]* events / [0-9]* todos / [0-9]* skipped' <<<"$report")"
  month=$first
  for _ in $(seq "$months"); do
    "$chart" --birth "$birth" --month "$month" --today "$first-01" --name 山田 --ics "$work/$month.ics"
    cal "$work/one" -i "$work/$month.ics" >/dev/null 2>&1
    month=$(next_month "$month")
  done
  cal "$work/all" -Q --from "$first-01" --to "$end" --filter-type event >"$work/all.txt"
  cal "$work/one" -Q --from "$first-01" --to "$end" --filter-type event >"$work/one.txt"
  check "$first x$months: some days shown" yes "$([ -s "$work/all.txt" ] && echo yes || echo no)"
  check "$first x$months: the days and events of the months' own files" "" \
    "$(diff "$work/one.txt" "$work/all.txt" | head -5)"
  rm -rf "$work/all" "$work/one" "$work"/*.ics "$work"/*.txt
done
[ "$failures" -eq 0 ] || exit 1
echo "calcurse: all checks passed"
