#!/usr/bin/env bash
# Installs what building and running need, builds in Release and starts a
# whole printer under the device root ($PRINTER_DEVICE_ROOT, or the launcher's
# default). $PRINTER_BUILD_JOBS sets how many compilers run at once (default:
# one per processor; fewer on machines with little memory).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" run
build="$top/build/release"
"$top/tools/build-tree.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DPRINTER_TESTS=OFF -DPRINTER_BENCH=OFF
exec "$build/bin/printer-launcher" "$@"
