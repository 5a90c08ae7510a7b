#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang in build-fuzz and runs each for a bounded time
# on a copy of its seed corpus, all at once; the committed corpus never grows. Exits non-zero when
# a harness crashes, fails a property, leaks or hangs, and names the input that did it.
#   FUZZ_SECONDS=n   seconds each harness runs (30)
#   BUILD_FUZZ=dir   another build folder
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_FUZZ:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
harnesses=(data_file text_numbers cp932)

# The project's own packages (the whole project is configured), then clang and libFuzzer.
tools/setup clang libclang-rt-14-dev

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIMO_FUZZ=ON >/dev/null
cmake --build "$build" --target tavimo_fuzzers

work=$(mktemp -d "${TMPDIR:-/tmp}/tavimo-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "$work/$h"
  cp fuzz/corpus/"$h"/* "$work/$h"/
  crashes=$root/$build/fuzz/crashes/$h
  rm -rf "$crashes"
  mkdir -p "$crashes"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$crashes/")
  [ -f fuzz/"$h".dict ] && args+=(-dict="fuzz/$h.dict")
  "$build/fuzz/${h}_fuzzer" "${args[@]}" "$work/$h" >"$work/$h.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$h.log" | grep -o '[0-9]*$' || true)
    echo "$h: no failure in $seconds s, ${runs:-?} inputs"
  else
    status=1
    echo "$h: FAILED"
    tail -n 80 "$work/$h.log"
    for f in "$root/$build/fuzz/crashes/$h"/*; do
      [ -e "$f" ] || continue
      echo "failing input: $f"
      echo "reproduce with: $build/fuzz/${h}_fuzzer $f"
    done
  fi
done
exit $status
