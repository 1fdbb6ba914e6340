#!/usr/bin/env bash
# Installs what building and running need, builds in Release and starts a
# whole printer under the device root ($PRINTER_DEVICE_ROOT, or the launcher's
# default). $PRINTER_BUILD_JOBS sets how many compilers run at once (default:
# one per processor; fewer on machines with little memory).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Compiler cache entries name paths relative to the checkout, so a fresh
# clone in another folder reuses what an earlier build compiled.
export CCACHE_BASEDIR="$top"
"$top/tools/install-deps.sh" run
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRINTER_TESTS=OFF -DPRINTER_BENCH=OFF
cmake --build "$build" -j "${PRINTER_BUILD_JOBS:-$(nproc)}"
exec "$build/bin/printer-launcher" "$@"
