#!/usr/bin/env bash
# Builds a Release tree in build-bench and runs the benchmarks: one chart on the raster and its
# picture as PNG, SVG and PDF and printed (Google Benchmark), tavimo-chart writing a PNG against
# a minimal Qt program writing one, a day table and a calendar without the toolkit against the
# same beside a drawn chart, a thousand PNG charts in one --batch against a thousand runs, and
# the program's start-up to its first painted frame and
# peak memory against a minimal Qt Widgets window, offscreen and under Xvfb (and offscreen on a
# screen scaled by two), the start-up to the map and to the first frame against a window with one
# label in IPAGothic, the memory as the data form is opened 200 times, the data file's load and
# save with a long field against reading and writing its bytes whole, and the fuzzers' inputs a
# second as tools/fuzz.sh runs them. Prints a summary
# table; BENCHMARKS.md says what the figures mean. For people: CI does not run it.
#
#   tools/bench.sh            everything (a few minutes)
#   RUNS=20 tools/bench.sh    fewer runs of each command (default 60)
#   SKIP_FUZZ=1 tools/bench.sh without the fuzzers' rates
#   BASELINE_REV=rev tools/bench.sh   also BM_Chart of that commit, built beside this tree and
#                             run in turn with this one's, eight rounds; its data file load and
#                             save of a 12 MiB field, five rounds, where it has them; and its
#                             fuzzers' inputs a second, right after this tree's
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench
runs=${RUNS:-60}
warmup=5

# What building and running need: the build's own packages, then hyperfine and Xvfb.
tools/setup hyperfine xvfb

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8
bin=$build/bin
bench=$build/bench

work=$(mktemp -d)
# The pictures are written to memory when it can be had (tmpfs: the program's flush to the
# disk costs nothing there), so the run measures the work and not the disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then out=$(mktemp -d /dev/shm/tavimo-bench.XXXXXX); else
  out=$(mktemp -d)
fi
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work" "$out"
}
trap cleanup EXIT

# A private runtime folder, as a desktop session has, so Qt does not complain on every start.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

rows=()
row() { rows+=("$(printf '%-44s %14s %14s %8s' "$@")"); }
# The goals: a figure against its limit ($3: the most it may be).
goals=()
goal() {
  local met
  met=$(awk -v v="$2" -v g="$3" 'BEGIN { print (v != "" && v + 0 <= g + 0) ? "met" : "missed" }')
  goals+=("$(printf '%-52s %10s %10s  %s' "$1" "$2" "<= $3" "$met")")
}
floor_goal() {  # a figure that must be at least $3
  local met
  met=$(awk -v v="$2" -v g="$3" 'BEGIN { print (v != "" && v + 0 >= g + 0) ? "met" : "missed" }')
  goals+=("$(printf '%-52s %10s %10s  %s' "$1" "$2" ">= $3" "$met")")
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The median time in ms of command $2 of a hyperfine CSV file $1.
median_ms() { awk -F, -v n="$2" 'NR == n + 1 { printf "%.2f", $4 * 1000 }' "$1"; }
# Median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2 ? v[m] : int((v[m] + v[m + 1]) / 2)) }'; }
# Peak resident set size (KiB, median of $runs) that a first-paint probe reports.
peak_rss() {
  for _ in $(seq "$runs"); do "$@" 2>&1 >/dev/null | awk '/^peak_rss_kib/ { print $2 }'; done | median
}

echo
echo "== One chart on the raster (Google Benchmark, medians of 10 repetitions)"
QT_QPA_PLATFORM=offscreen "$bench/tavimo-chart-bench" --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/chart.json" \
  --benchmark_out_format=json 2>/dev/null | grep -E '^(BM_|Benchmark|-)' | grep -v -E '_(mean|stddev|cv) '
chart_us() {
  awk -v n="\"$1_median\"," '$1 == "\"name\":" && $2 == n { found = 1 }
    found && $1 == "\"real_time\":" { sub(",", "", $2); printf "%.0f", $2; exit }' "$work/chart.json"
}
for b in BM_Chart BM_ChartWithLog BM_BusiestChart BM_BusiestChartWithLog BM_ChartColdGlyphs; do
  row "chart: $b (us)" "$(chart_us $b)" "" ""
done
goal "BM_Chart (us)" "$(chart_us BM_Chart)" 300

# BM_Chart of another commit, in turn with this tree's (the machine's load changes from one
# minute to the next, so one run of each says little).
if [ -n "${BASELINE_REV:-}" ]; then
  base_tree=$work/baseline-tree
  git -C "$root" worktree add -q --detach "$base_tree" "$BASELINE_REV"
  trap 'git -C "$root" worktree remove --force "$base_tree" 2>/dev/null || true; cleanup' EXIT
  cmake -S "$base_tree" -B "$base_tree/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$base_tree/build-bench" -j8 --target tavimo-chart-bench >/dev/null
  # The data file's benchmark, in a commit that has it.
  cmake --build "$base_tree/build-bench" -j8 --target tavimo-records-bench >/dev/null 2>&1 || true
  one_chart() {  # the median of five repetitions of BM_Chart by the benchmark program $1
    QT_QPA_PLATFORM=offscreen "$1" --benchmark_filter='^BM_Chart$' --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_out="$work/one.json" \
      --benchmark_out_format=json >/dev/null 2>&1
    awk '$1 == "\"name\":" && $2 == "\"BM_Chart_median\"," { found = 1 }
      found && $1 == "\"real_time\":" { sub(",", "", $2); printf "%.0f\n", $2; exit }' "$work/one.json"
  }
  echo
  echo "== BM_Chart in turn with $BASELINE_REV, eight rounds (us)"
  for _ in $(seq 8); do
    one_chart "$base_tree/build-bench/bench/tavimo-chart-bench" >>"$work/chart-base.txt"
    one_chart "$bench/tavimo-chart-bench" >>"$work/chart-this.txt"
  done
  echo "  $BASELINE_REV: $(tr '\n' ' ' <"$work/chart-base.txt")"
  echo "  this tree: $(tr '\n' ' ' <"$work/chart-this.txt")"
  a=$(median <"$work/chart-this.txt") b=$(median <"$work/chart-base.txt")
  row "chart: BM_Chart / $BASELINE_REV, in turn (us)" "$a" "$b" "$(ratio "$a" "$b")"
  goal "BM_Chart, median of eight rounds in turn (us)" "$a" 300
fi
# The chart's picture in each format, and printed to a PDF file, against its PNG of the same run
# (an aim: at most twice the PNG's time).
png_us=$(chart_us BM_PictureOfChart/format:0/scale:1)
for b in "SVG BM_PictureOfChart/format:1/scale:1" "PDF BM_PictureOfChart/format:2/scale:1" \
  "PNG x2 BM_PictureOfChart/format:0/scale:2" "printed BM_PrintChartToPdfFile"; do
  us=$(chart_us "${b##* }")
  row "picture: ${b% *} / PNG (us)" "$us" "$png_us" "$(ratio "$us" "$png_us")"
done
# Their sizes against the PNG's (an aim: the SVG of this chart at most 60 kB).
chart_bytes() {
  awk -v n="\"$1_median\"," '$1 == "\"name\":" && $2 == n { found = 1 }
    found && $1 == "\"bytes\":" { sub(",", "", $2); printf "%.0f", $2; exit }' "$work/chart.json"
}
png_bytes=$(chart_bytes BM_PictureOfChart/format:0/scale:1)
for b in "SVG BM_PictureOfChart/format:1/scale:1" "PDF BM_PictureOfChart/format:2/scale:1" \
  "printed BM_PrintChartToPdfFile"; do
  bytes=$(chart_bytes "${b##* }")
  row "picture: ${b% *} / PNG (bytes)" "$bytes" "$png_bytes" "$(ratio "$bytes" "$png_bytes")"
done
# On a processor with AVX-512 the C library's string routines may leave the vector registers'
# upper halves in use, which slows the SSE code of the curves (BM_CurveLoop); the same chart
# with those routines switched off shows how much.
if grep -q -w avx512f /proc/cpuinfo; then
  QT_QPA_PLATFORM=offscreen GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX512VL,-AVX512BW \
    "$bench/tavimo-chart-bench" --benchmark_filter='^BM_Chart$' --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true --benchmark_out="$work/chart.json" \
    --benchmark_out_format=json >/dev/null 2>&1
  row "chart: BM_Chart, libc without AVX-512 (us)" "$(chart_us BM_Chart)" "" ""
fi

echo
echo "== tavimo-chart writing a PNG, against a minimal Qt program writing one (hyperfine)"
QT_QPA_PLATFORM=offscreen hyperfine -N --warmup "$warmup" --runs "$runs" \
  --export-csv "$work/png.csv" \
  -n tavimo-chart "$bin/tavimo-chart --birth 1985-03-15 --month 2024-03 --today 2024-03-15 --name 山田 --png $out/chart.png" \
  -n png-baseline "$bench/tavimo-png-baseline $out/baseline.png"
a=$(median_ms "$work/png.csv" 1) b=$(median_ms "$work/png.csv" 2)
row "tavimo-chart --png / Qt PNG writer (ms)" "$a" "$b" "$(ratio "$a" "$b")"
goal "tavimo-chart --png / Qt PNG writer" "$(ratio "$a" "$b")" 1.20

# A day table and a calendar alone start no toolkit and draw no chart: against the same outputs
# beside a drawn chart (--ops /dev/null), the way every table was made before, and against
# --version, which only loads the program's libraries.
echo
echo "== tavimo-chart --days --ics alone, against the same beside a drawn chart (hyperfine)"
table="$bin/tavimo-chart --birth 1985-03-15 --month 2024-03 --today 2024-03-15 --name 山田 --days $out/days.csv --ics $out/days.ics"
QT_QPA_PLATFORM=offscreen hyperfine -N --warmup "$warmup" --runs "$runs" \
  --export-csv "$work/tables.csv" \
  -n tables "$table" -n tables-drawn "$table --ops /dev/null" -n version "$bin/tavimo-chart --version"
a=$(median_ms "$work/tables.csv" 1) b=$(median_ms "$work/tables.csv" 2) v=$(median_ms "$work/tables.csv" 3)
row "tavimo-chart --days --ics / drawn (ms)" "$a" "$b" "$(ratio "$a" "$b")"
row "tavimo-chart --version / drawn (ms)" "$v" "$b" "$(ratio "$v" "$b")"
goal "tavimo-chart --days --ics / beside a drawn chart" "$(ratio "$a" "$b")" 0.33

# A thousand PNG charts (each month from 1990-01 on) in one --batch against a thousand runs.
charts=${BATCH_CHARTS:-1000}
echo
echo "== $charts PNG charts: one --batch against $charts runs"
mkdir -p "$out/batch" "$out/runs"
jobs_in() {  # the jobs, their pictures in folder $1
  for i in $(seq 0 $((charts - 1))); do
    printf -- '--birth 1985-03-15 --month %04d-%02d --today 2024-03-15 --name 山田 --png %s/c%d.png\n' \
      $((1990 + i / 12)) $((i % 12 + 1)) "$1" "$i"
  done
}
jobs_in "$out/batch" >"$work/batch.txt"
jobs_in "$out/runs" >"$work/runs.txt"
seconds() { local t0 t1; t0=$(date +%s%N); "$@"; t1=$(date +%s%N); awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) / 1e9 }'; }
one_by_one() { while read -r line; do eval "\"$bin/tavimo-chart\" $line"; done <"$work/runs.txt"; }
export QT_QPA_PLATFORM=offscreen
runs_s=$(seconds one_by_one)
batch_s=$(seconds "$bin/tavimo-chart" --batch "$work/batch.txt")
unset QT_QPA_PLATFORM
same=$(diff -r "$out/batch" "$out/runs" >/dev/null && echo "the same bytes" || echo "DIFFERENT BYTES")
echo "   $charts runs: $runs_s s; one batch: $batch_s s; the files: $same"
row "$charts PNG charts: batch / runs (s)" "$batch_s" "$runs_s" "$(ratio "$batch_s" "$runs_s")"
floor_goal "$charts PNG charts: runs / batch" "$(ratio "$runs_s" "$batch_s")" 5

# The data file with one long field, 1, 4 and 12 MiB, on tmpfs where there is one: its load
# against reading its bytes whole, its save against writing them by the same save flow, and how
# each grows: its time for a MiB at 12 MiB against at 1 MiB (1 is linear).
echo
echo "== The data file with a long field (Google Benchmark, medians of 5 repetitions)"
"$bench/tavimo-records-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/records.json" --benchmark_out_format=json 2>/dev/null |
  grep -E '^(BM_|Benchmark|-)' | grep -v -E '_(mean|stddev|cv) '
records_ms() {  # the median time in ms of benchmark $1 of the JSON file $2
  awk -v n="\"$1_median\"," '$1 == "\"name\":" && $2 == n { found = 1 }
    found && $1 == "\"real_time\":" { sub(",", "", $2); printf "%.2f", $2; exit }' "$2"
}
for op in "load BM_LoadLongField BM_ReadWhole read" "save BM_SaveLongField BM_WriteWhole write"; do
  read -r what bench_name floor floor_what <<<"$op"
  for mib in 1 4 12; do
    a=$(records_ms "$bench_name/MiB:$mib" "$work/records.json")
    b=$(records_ms "$floor/MiB:$mib" "$work/records.json")
    row "data file: $what $mib MiB / $floor_what whole (ms)" "$a" "$b" "$(ratio "$a" "$b")"
  done
  one=$(records_ms "$bench_name/MiB:1" "$work/records.json")
  twelve=$(records_ms "$bench_name/MiB:12" "$work/records.json")
  row "data file: $what 12 MiB / 12 x 1 MiB (ms)" "$twelve" \
    "$(awk -v t="$one" 'BEGIN { printf "%.2f", 12 * t }')" \
    "$(awk -v a="$twelve" -v b="$one" 'BEGIN { printf "%.2f", a / (12 * b) }')"
done
a=$(records_ms BM_DecodeLongField/MiB:12 "$work/records.json")
b=$(records_ms BM_DecodeLongField/MiB:1 "$work/records.json")
row "data file: decode 12 MiB / 12 x 1 MiB (ms)" "$a" "$(awk -v t="$b" 'BEGIN { printf "%.2f", 12 * t }')" \
  "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / (12 * b) }')"
base_records=${base_tree:-}/build-bench/bench/tavimo-records-bench
if [ -n "${BASELINE_REV:-}" ] && [ -x "$base_records" ]; then
  echo
  echo "== The data file's load and save of a 12 MiB field in turn with $BASELINE_REV, five rounds (ms)"
  one_records() {  # $1: the benchmark program, $2: the benchmark; the median of three
    "$1" --benchmark_filter="^$2/MiB:12\$" --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true --benchmark_out="$work/one-records.json" \
      --benchmark_out_format=json >/dev/null 2>&1
    records_ms "$2/MiB:12" "$work/one-records.json"
    echo
  }
  for op in "load BM_LoadLongField" "save BM_SaveLongField"; do
    read -r what b <<<"$op"
    for _ in $(seq 5); do
      one_records "$base_records" "$b" >>"$work/$b-base.txt"
      one_records "$bench/tavimo-records-bench" "$b" >>"$work/$b-this.txt"
    done
    echo "  $b, $BASELINE_REV: $(tr '\n' ' ' <"$work/$b-base.txt")"
    echo "  $b, this tree: $(tr '\n' ' ' <"$work/$b-this.txt")"
    a=$(median <"$work/$b-this.txt") c=$(median <"$work/$b-base.txt")
    row "data file: $what 12 MiB / $BASELINE_REV (ms)" "$a" "$c" "$(ratio "$a" "$c")"
  done
fi

# Start-up to the first painted frame and peak memory on one platform ($1: its name).
startup() {
  local name=$1
  echo
  echo "== Start-up to the first painted frame, $name (hyperfine)"
  hyperfine -N --warmup "$warmup" --runs "$runs" --export-csv "$work/start-$name.csv" \
    -n program "$bench/tavimo-first-paint" \
    -n minimal-window "$bench/tavimo-minimal-window" \
    -n japanese-label "$bench/tavimo-minimal-window --japanese-label"
  local p m l
  p=$(median_ms "$work/start-$name.csv" 1)
  m=$(median_ms "$work/start-$name.csv" 2)
  l=$(median_ms "$work/start-$name.csv" 3)
  row "start-up, $name: / empty window (ms)" "$p" "$m" "$(ratio "$p" "$m")"
  row "start-up, $name: / one-label window (ms)" "$p" "$l" "$(ratio "$p" "$l")"
  goal "start-up, $name / empty window" "$(ratio "$p" "$m")" 1.10
  goal "start-up, $name / one-label window" "$(ratio "$p" "$l")" 1.10
  echo "   peak memory, $runs runs each ..."
  p=$(peak_rss "$bench/tavimo-first-paint")
  m=$(peak_rss "$bench/tavimo-minimal-window")
  l=$(peak_rss "$bench/tavimo-minimal-window" --japanese-label)
  row "peak RSS, $name: / empty window (KiB)" "$p" "$m" "$(ratio "$p" "$m")"
  row "peak RSS, $name: / one-label window (KiB)" "$p" "$l" "$(ratio "$p" "$l")"
  goal "peak memory, $name / empty window" "$(ratio "$p" "$m")" 1.15
  goal "peak memory, $name / one-label window" "$(ratio "$p" "$l")" 1.15
}

# Start-up against a window of the main form's size holding one Japanese label in IPAGothic, the
# program's face, to the window's map (its first expose) and to its first frame ($1: the
# platform's name).
startup_vs_label() {
  local name=$1 end p l
  for end in map paint; do
    echo
    echo "== Start-up to the $end, $name, against the IPAGothic label (hyperfine)"
    FIRST_PAINT_END=$end hyperfine -N --warmup "$warmup" --runs "$runs" \
      --export-csv "$work/label-$name-$end.csv" \
      -n program "$bench/tavimo-first-paint" \
      -n ipagothic-label "$bench/tavimo-minimal-window --ipagothic-label"
    p=$(median_ms "$work/label-$name-$end.csv" 1)
    l=$(median_ms "$work/label-$name-$end.csv" 2)
    row "start-up, $name, $end: / IPA label (ms)" "$p" "$l" "$(ratio "$p" "$l")"
    goal "start-up to the $end, $name / IPAGothic label" "$(ratio "$p" "$l")" 1.10
  done
}

QT_QPA_PLATFORM=offscreen startup offscreen
QT_QPA_PLATFORM=offscreen startup_vs_label offscreen

# The data form opened and closed 200 times: the memory of the program after the first opening
# is the baseline, and after the 200th it should be the same. The probe runs from a folder with
# the data file it reads, named after it (the executable's name less its last six characters).
echo
echo "== Memory as the data form is opened and closed 200 times, offscreen, five runs"
mkdir "$work/form-memory" "$work/form-data"
cp "$bench/tavimo-data-form-memory" "$work/form-memory/"
cp "$bin/tavimo.dat" "$work/form-memory/tavimo-data-form-.dat"
for _ in $(seq 5); do
  (cd "$work/form-memory" && XDG_DATA_HOME="$work/form-data" QT_QPA_PLATFORM=offscreen \
    ./tavimo-data-form-memory 200 2>/dev/null)
done >"$work/form-memory.txt"
form_kib() { awk -v k="$1" '$1 == k { print $2 }' "$work/form-memory.txt" | median; }
first=$(form_kib after_1_kib) second=$(form_kib after_2_kib) last=$(form_kib after_200_kib)
row "data form: RSS after 200 / after 1 (KiB)" "$last" "$first" "$(ratio "$last" "$first")"
row "data form: RSS after 200 / after 2 (KiB)" "$last" "$second" "$(ratio "$last" "$second")"
row "data form: growth an opening, 2 to 200 (KiB)" \
  "$(awk -v a="$last" -v b="$second" 'BEGIN { printf "%.1f", (a - b) / 198 }')" "" ""
goal "data form: RSS after 200 openings / after 1" "$(ratio "$last" "$first")" 1.10

# Peak memory with every window pixel four screen pixels (a screen scaled by two), offscreen.
echo
echo "== Peak memory at QT_SCALE_FACTOR=2, offscreen, $runs runs each ..."
p=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 peak_rss "$bench/tavimo-first-paint")
m=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 peak_rss "$bench/tavimo-minimal-window")
l=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 peak_rss "$bench/tavimo-minimal-window" --japanese-label)
row "peak RSS, offscreen x2: / empty window (KiB)" "$p" "$m" "$(ratio "$p" "$m")"
row "peak RSS, offscreen x2: / one-label window (KiB)" "$p" "$l" "$(ratio "$p" "$l")"
goal "peak memory, offscreen x2 / empty window" "$(ratio "$p" "$m")" 1.20
goal "peak memory, offscreen x2 / one-label window" "$(ratio "$p" "$l")" 1.20

# Under a virtual X server of its own, on a display number it picks.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ -s "$work/display" ]; then
  DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb startup xvfb
  DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb startup_vs_label xvfb
else
  echo "Xvfb did not start; see $work/xvfb.log" >&2
fi

# The fuzzers as CI runs them (tools/fuzz.sh: each for $FUZZ_SECONDS, all at once), inputs a
# second. SKIP_FUZZ=1 leaves them out (they need clang and build a tree of their own).
if [ -z "${SKIP_FUZZ:-}" ]; then
  echo
  echo "== The fuzzers (tools/fuzz.sh)"
  seconds=${FUZZ_SECONDS:-30}
  FUZZ_SECONDS=$seconds tools/fuzz.sh | tee "$work/fuzz.txt" || echo "a fuzzer failed: see above" >&2
  declare -A fuzz_rate=()
  while read -r name _ _ _ _ _ inputs _; do
    rate=$(awk -v n="$inputs" -v s="$seconds" 'BEGIN { printf "%.0f", n / s }')
    fuzz_rate[${name%:}]=$rate
    row "fuzzer: ${name%:} (inputs/s)" "$rate" "" ""
    floor_goal "fuzzer ${name%:} (inputs/s)" "$rate" 30000
  done < <(grep 'no failure' "$work/fuzz.txt")
  # The fuzzers of the baseline commit, by its own tools/fuzz.sh, right after this tree's.
  if [ -n "${BASELINE_REV:-}" ] && [ -x "${base_tree:-}/tools/fuzz.sh" ]; then
    echo
    echo "== The fuzzers of $BASELINE_REV (its tools/fuzz.sh)"
    (cd "$base_tree" && FUZZ_SECONDS=$seconds tools/fuzz.sh) | tee "$work/fuzz-base.txt" ||
      echo "a fuzzer of $BASELINE_REV failed: see above" >&2
    while read -r name _ _ _ _ _ inputs _; do
      rate=$(awk -v n="$inputs" -v s="$seconds" 'BEGIN { printf "%.0f", n / s }')
      this=${fuzz_rate[${name%:}]:-}
      [ -n "$this" ] && row "fuzzer: ${name%:} / $BASELINE_REV (inputs/s)" "$this" "$rate" \
        "$(ratio "$this" "$rate")"
    done < <(grep 'no failure' "$work/fuzz-base.txt")
  fi
fi

echo
echo "== Machine"
echo "CPU:     $(nproc) x $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Memory:  $(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "Debian:  $(cat /etc/debian_version), kernel $(uname -r)"
echo "Qt:      $(dpkg-query -W -f '${Version}' libqt6core6 2>/dev/null)," \
  "glibc $(dpkg-query -W -f '${Version}' libc6)," \
  "Google Benchmark $(dpkg-query -W -f '${Version}' libbenchmark-dev)," \
  "$(hyperfine --version)"
echo
echo "== Summary ($(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-44s %14s %14s %8s\n' "measure" "program" "baseline" "ratio"
printf '%s\n' "${rows[@]}"
echo
echo "== Goals"
printf '%-52s %10s %10s  %s\n' "figure" "today" "goal" ""
printf '%s\n' "${goals[@]}"
