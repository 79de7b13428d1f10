#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them all at once for a bounded time, at the
# lowest priority: tools/fuzz.sh [SECONDS] (default 20).
# Each target starts from the seeds in tests/fuzz/corpus/<target> and from what earlier runs
# found, kept in build/fuzz/corpus/<target>. An input that crashes a target is written to
# build/fuzz/findings/<target>/ and the script exits non-zero. Logs: build/fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target fuzzers

pids=()
names=()
for fuzzer in build/fuzz/tests/fuzz/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds=tests/fuzz/corpus/${name#fuzz_}
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name" build/fuzz/logs
  echo "== $name for ${seconds}s (seeds: $seeds)"
  nice -n 19 "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name" "$seeds" \
    >"build/fuzz/logs/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if ! wait "${pids[$i]}"; then
    status=1
    echo "== $name FOUND A FAULT: see build/fuzz/logs/$name.log and build/fuzz/findings/$name/"
  fi
  echo "== $name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "build/fuzz/logs/$name.log" | tail -n 1)"
  grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "build/fuzz/logs/$name.log" | sed 's/^/   /'
  echo "   corpus: $(find "build/fuzz/corpus/$name" -type f | wc -l) files kept in build/fuzz/corpus/$name"
done
exit "$status"
