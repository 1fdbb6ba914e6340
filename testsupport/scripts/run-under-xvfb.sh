#!/usr/bin/env bash
# Runs a test program under a virtual X server of its own. The server picks a
# free display number itself (-displayfd), so tests running side by side never
# race for one, and it does not reset when its last client leaves (-noreset),
# so a test that opens its display right after the previous test's windows
# closed always finds it.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: run-under-xvfb.sh PROGRAM [ARGS...]" >&2; exit 2; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
# The server writes its display number once it accepts clients; a server that
# dies first closes the pipe empty.
read -r number <"$fifo" || true
if [ -z "${number:-}" ]; then
  echo "run-under-xvfb.sh: the virtual X server did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
