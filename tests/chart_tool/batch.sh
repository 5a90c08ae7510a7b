#!/usr/bin/env bash
# tavimo-chart --batch against the single commands: every job's files and standard output byte
# for byte what the same options give alone (pictures at two scales, the log, months, the day
# table, the calendar, the partner, the compatibility line), a refused line reported with its
# number while the others run, and the exit status. Also the runs without pictures, which start
# no toolkit: the same bytes as when a picture is drawn beside them. CTest runs it as
# chart_tool.batch.
#
#   tests/chart_tool/batch.sh BIN_DIR
#
# Exit status: 0 when every check passes, 1 on a failure.
set -euo pipefail

bin=$(cd "${1:?usage: batch.sh BIN_DIR}" && pwd)
check_name=batch
. "$(dirname "$0")/../support/check.sh"

work=$(mktemp -d /tmp/tavimo-batch.XXXXXX)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
cd "$work"
mkdir single batch

# The jobs, each line as a shell would read it: quotes, backslashes, a comment, a blank line.
jobs=(
  "--birth 1985-03-15 --month 2024-03 --today 2024-03-15 --name '山田 太郎' --png a.png --ops a.jsonl"
  "--birth 1985-03-15 --month=2024-04 --today 2024-03-15 --name \"Ta\\\"ro\" --svg 'b c.svg' --png b.png --scale 2"
  "--birth 2000-02-29 --month 2024-02 --today 2024-02-29 --name 花子 --pdf c.pdf --months 2 --png c\\ d.png"
  "--birth 1985-03-15 --month 2024-03 --today 2024-03-15 --days d.csv --ics d.ics --ics-alarm --months 3"
  "--birth 1985-03-15 --month 2024-03 --today 2024-03-15 --partner 1990-02-03 --partner-name 相手 --png e.png --days e.jsonl --days-format json"
  "--birth 1985-03-15 --partner 1990-02-03 --compatibility"
  "--birth 1985-03-15 --month 2024-03 --today 2024-03-15 --days -"
)
for i in "${!jobs[@]}"; do
  # The single command: the line's words as a shell gives them.
  status=0
  (cd single && eval "\"$bin/tavimo-chart\" ${jobs[$i]}" >"out-$i" 2>"err-$i") || status=$?
  check "job $((i + 1)) alone: exit status" 0 "$status"
done
cat single/out-* >single/stdout
rm single/out-* single/err-*
{
  echo "# the jobs of the test"
  printf '%s\n' "${jobs[@]:0:3}"
  echo
  echo "--birth 1985-3-15 --month 2024-03 --png bad.png"
  echo "--birth 1990-05-15 --month 1990-04 --png early.png"
  echo "--birth 1985-03-15 --month 2024-03 --png 'unclosed"
  printf '%s\r\n' "${jobs[@]:3}"
} >jobs.txt
status=0
(cd batch && "$bin/tavimo-chart" --batch ../jobs.txt >stdout 2>../err) || status=$?
check "a batch with refused lines: exit status" 2 "$status"
check "the refused lines by number, each once" \
  "tavimo-chart: line 6: --birth must be YYYY-MM-DD: 1985-3-15 (see tavimo-chart --help)
tavimo-chart: line 7: --month is before the month of birth 1990-05-15
tavimo-chart: line 8: a single quote is not closed" "$(cat err)"
# The PDF carries the time it was made; everything else is byte for byte.
for f in single/*; do
  name=${f#single/}
  case $name in
    *.pdf) check "$name: the same but its date" "" \
      "$(cmp <(grep -av CreationDate "$f") <(grep -av CreationDate "batch/$name") 2>&1)" ;;
    *) check "$name: the same bytes" "" "$(cmp "$f" "batch/$name" 2>&1)" ;;
  esac
done
check "the same files" "$(ls single)" "$(ls batch)"
check "no file of a refused line" "no" "$([ -e batch/bad.png ] || [ -e batch/early.png ] && echo yes || echo no)"

# From standard input, every job good: exit status 0, nothing on standard error.
mkdir from-stdin
status=0
printf '%s\n' "${jobs[@]}" | (cd from-stdin && "$bin/tavimo-chart" --batch - >stdout 2>../err) ||
  status=$?
check "--batch -: exit status" 0 "$status"
check "--batch -: nothing on standard error" "" "$(cat err)"
check "--batch -: the same standard output" "" "$(cmp single/stdout from-stdin/stdout 2>&1)"

# Refused command lines.
status=0
"$bin/tavimo-chart" --batch jobs.txt --png x.png 2>err || status=$?
check "--batch with options: refused" "2 tavimo-chart: --batch takes a file and no other option: the jobs' options are its lines (see tavimo-chart --help)" "$status $(cat err)"
status=0
"$bin/tavimo-chart" --batch "$work/missing" 2>err || status=$?
check "a missing batch: refused" "2 tavimo-chart: cannot read --batch $work/missing: No such file or directory" "$status $(cat err)"

# Tables, calendars and the compatibility line without pictures, against the same with a
# picture drawn beside them (which starts the toolkit).
for table in "--days t.csv --ics t.ics" "--days t.jsonl --days-format json --months 13" \
  "--ics t.ics --name 山田 --ics-alarm"; do
  rm -f t.* drawn.* p.png
  # shellcheck disable=SC2086
  "$bin/tavimo-chart" --birth 1985-03-15 --month 2024-11 --today 2024-03-15 $table
  for f in t.*; do mv "$f" "drawn.${f#t.}"; done
  # shellcheck disable=SC2086
  "$bin/tavimo-chart" --birth 1985-03-15 --month 2024-11 --today 2024-03-15 $table --png p.png
  for f in t.*; do check "$table: $f without the toolkit" "" "$(cmp "$f" "drawn.${f#t.}" 2>&1)"; done
done
# With a display platform that does not exist, the toolkit could not start at all.
check "a table where the toolkit cannot start" 0 \
  "$(QT_QPA_PLATFORM=no-such-platform "$bin/tavimo-chart" --birth 1985-03-15 --month 2024-11 \
    --days t.csv --ics t.ics 2>&1; echo $?)"
check "the compatibility line without the toolkit" \
  "$("$bin/tavimo-chart" --birth 1985-03-15 --partner 1990-02-03 --compatibility --month 2024-03 --png p.png)" \
  "$("$bin/tavimo-chart" --birth 1985-03-15 --partner 1990-02-03 --compatibility)"

echo "batch: $failures failed"
[ "$failures" = 0 ]
