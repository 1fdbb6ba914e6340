#!/usr/bin/env bash
# Installs the missing Debian packages of the named lists:
#   install-deps.sh run        what building and running need (packages-run.txt)
#   install-deps.sh run test   and what the tests need too (packages-test.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- run
wanted=()
for list in "$@"; do
  file="$here/packages-$list.txt"
  if [ ! -f "$file" ]; then
    echo "install-deps.sh: unknown package list \"$list\" (run or test)" >&2
    exit 2
  fi
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -vE '^\s*(#|$)' "$file")
done
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
