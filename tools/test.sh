#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. $PRINTER_BUILD_JOBS sets
# how many compilers and tests run at once (default: one per processor).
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
cd "$build" && ctest -j "$jobs" --output-on-failure
