#!/usr/bin/env bash
# Runs the README's main command as a new user would, without a display, on a
# device root of its own: the print side starts, the README's sample label
# sent to its TCP port comes out as a printed page, the console names a
# missing default at most once per program, and Ctrl-C stops the printer with
# status 0. Nothing is written into the user's default device root.
set -euo pipefail
set -m  # the printer runs as a job of its own, so Ctrl-C reaches it as in a terminal
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
root="$work/device"
log="$work/printer.log"
default_root="${HOME:-/root}/.local/share/labelprinter/device"
default_existed=0; [ -e "$default_root" ] && default_existed=1
printer=""
cleanup() {
  [ -n "$printer" ] && kill -KILL -- "-$printer" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "check-main-command: $*" >&2
  echo "--- the printer's output ---" >&2
  cat "$log" >&2 || true
  exit 1
}
say() { echo "check-main-command: $*"; }

# Waits until a condition holds while the printer runs, for at most $1 seconds.
wait_for() {
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    kill -0 "$printer" 2>/dev/null || fail "the printer ended before: $*"
    [ "$SECONDS" -lt "$deadline" ] || fail "no sign after ${limit} s of: $*"
    sleep 0.2
  done
}
said() { grep -q -- "$1" "$log"; }
printed_page() { compgen -G "$root/Printed/*/0.png" >/dev/null; }

say "starting tools/run-printer.sh --tcp-port 0 on $root"
env -u DISPLAY -u WAYLAND_DISPLAY -u PRINTER_DISPLAY PRINTER_DEVICE_ROOT="$root" \
  "$top/tools/run-printer.sh" --tcp-port 0 >"$log" 2>&1 </dev/null &
printer=$!
# The first start builds the release tree, which takes its time on a cold cache.
wait_for 3000 said "printed pages appear as PNG pictures in"
port=$(cat "$root/run/tcp-port")
say "the printer listens on TCP port $port"

"$top/build/release/bin/qpx-sample" "$work/label.qpx"
cat "$work/label.qpx" >"/dev/tcp/127.0.0.1/$port"
wait_for 60 printed_page
say "printed $(compgen -G "$root/Printed/*/0.png" | head -n 1)"

# A program names the defaults it falls back on once, not once per read.
repeats=$(grep -i "default" "$log" | sort | uniq -c | awk '$1 > 1' || true)
[ -z "$repeats" ] || fail "a missing default is named more than once: $repeats"

kill -INT -- "-$printer"
status=0
wait "$printer" || status=$?
printer=""
[ "$status" -eq 0 ] || fail "Ctrl-C ended the printer with status $status, not 0"
if [ "$default_existed" -eq 0 ] && [ -e "$default_root" ]; then
  fail "the user's default device root $default_root was written"
fi
say "the main command works: a label printed and Ctrl-C ended the printer with status 0"
