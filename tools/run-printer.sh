#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts a whole printer
# under the device root ($PRINTER_DEVICE_ROOT, or the launcher's default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRINTER_TESTS=OFF -DPRINTER_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/bin/printer-launcher" ]; then
  exec "$build/bin/printer-launcher" "$@"
fi
echo "Built: $(ls "$build/bin" | tr '\n' ' ')"
