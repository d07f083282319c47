#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs
# every one of them at the same time for SECONDS seconds (default 5),
# starting from the seed corpus in fuzz/corpus/. What the fuzzer adds to a
# corpus stays in build-fuzz/corpus/; an input that breaks an invariant is
# kept in build-fuzz/findings/ and the script fails.
#   scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh tests
seconds=${1:-5}
out=$(pwd)/build-fuzz
cmake -S . -B "$out" -DFUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j "$(nproc)" --target fuzz_targets >/dev/null
mkdir -p "$out/logs" "$out/findings"
targets=$(ls fuzz/corpus)
for target in $targets; do
  mkdir -p "$out/corpus/$target"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" \
    "$out/corpus/$target" "$(pwd)/fuzz/corpus/$target" >"$out/logs/$target.log" 2>&1 &
  eval "pid_$target=\$!"
done
failed=0
for target in $targets; do
  if eval "wait \$pid_$target"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$target.log")
    echo "$target: ${runs:-?} runs in ${seconds} s, no finding"
  else
    failed=1
    echo "$target: FINDING (log: $out/logs/$target.log)"
    tail -n 30 "$out/logs/$target.log"
  fi
done
exit $failed
