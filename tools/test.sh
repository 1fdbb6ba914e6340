#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (those that start processes
# three times). $PRINTER_BUILD_JOBS sets how many compilers and tests run at
# once (default: one per processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" run test
build="$top/build/test"
# Line tables only: sanitizer reports keep their files and lines while the
# build stays small on disk.
"$top/tools/build-tree.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DPRINTER_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
jobs=${PRINTER_BUILD_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# Test programs that start processes list their tests when ctest first reads
# them; reading them once here keeps the two runs below from listing them at
# the same time.
ctest -N >/dev/null
# Tests that start processes, windows or the whole printer run three times in
# a row while the rest of the suite runs beside them: a test that only passes
# on a quiet machine fails here, not later.
ctest -j "$jobs" -LE processes --output-on-failure &
rest=$!
status=0
# Most of their time is spent waiting on the programs they start, so even a
# 2-processor machine runs two of them at once.
processes=$(( (jobs + 1) / 2 ))
(( processes >= 2 )) || processes=2
ctest -j "$processes" -L processes --repeat until-fail:3 --output-on-failure || status=$?
wait "$rest" || status=$?
exit "$status"
