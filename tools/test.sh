#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kesora and runs every test: the normal build, clang-tidy
# over the core, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# short bounded run of each fuzzer. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/format-check.sh

tools/build.sh default
# clang-tidy reads the default build's compile commands and runs over the headless libraries
# beside the tests, one source at a time: the tests run one by one and leave a core idle, which
# is about what the headless sources take. The whole tree: tools/tidy.py build/default.
tidy_log=build/default/tidy.log
tools/tidy.py build/default --jobs 1 --files '/src/(core|stationdb)/' >"$tidy_log" 2>&1 &
tidy=$!
trap 'kill "$tidy" 2>/dev/null || true' EXIT
ctest --preset default

tools/build.sh asan
# Two at a time: the sanitized tests spend much of their time waiting on processes, timers and
# the card rig, and the tidy run beside the default tests has ended by now.
ctest --preset asan --parallel 2

if ! wait "$tidy"; then
  cat "$tidy_log"
  exit 1
fi
trap - EXIT
tail -n 1 "$tidy_log"

tools/fuzz.sh "${KESORA_FUZZ_SECONDS:-20}"
