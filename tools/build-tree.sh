#!/usr/bin/env bash
# Configures and builds one build tree of the checkout:
#   build-tree.sh BUILD_FOLDER [CMAKE_ARGUMENTS...]
# $PRINTER_BUILD_JOBS sets how many compilers run at once (default: one per
# processor). With PRINTER_WERROR=ON (as CI sets it) a build that prints a
# compiler warning fails; the warnings are read from the build's output, so
# the compiler cache serves such builds and others alike.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift
# Compiler cache entries name paths relative to the checkout, so a fresh
# clone in another folder reuses what an earlier build compiled; nor does the
# build folder's own path count (debug line tables then name paths relative
# to it).
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$build" -G Ninja "$@"
output=$(mktemp)
trap 'rm -f "$output"' EXIT
cmake --build "$build" -j "${PRINTER_BUILD_JOBS:-$(nproc)}" 2>&1 | tee "$output"
if [ "${PRINTER_WERROR:-OFF}" = ON ] && grep -q "warning:" "$output"; then
  echo "build-tree.sh: the build of $build printed compiler warnings:" >&2
  grep -A3 "warning:" "$output" >&2
  exit 1
fi
