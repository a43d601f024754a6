#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Replays long key scripts through two builds and compares every screenshot
# taken at a key wait and every trace row, byte for byte.
# Usage: bench/same_outputs.sh BEFORE_PROGRAM AFTER_PROGRAM
#        bench/same_outputs.sh --build COMMIT DIR   (builds COMMIT's program into DIR)
set -eu
if [ "${1:-}" = "--build" ]; then
  commit=$2 dir=$3
  src=$(cd "$(dirname "$0")/.." && pwd)
  mkdir -p "$dir/src"
  git -C "$src" archive "$commit" | tar -x -C "$dir/src"
  cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir/build" -j 2 --target voile-solaire >/dev/null
  echo "$dir/build/voile-solaire"
  exit 0
fi
before=$1 after=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Several games each; between them every end of a flight: re-entry, impact
# on the Moon, the distance limit, and ESC at a step or at a manual wait.
n=0 status=0
while IFS= read -r script; do
  [ -n "$script" ] || continue
  n=$((n + 1))
  for who in before after; do
    eval prog=\$$who
    mkdir -p "$work/$who$n"
    "$prog" --headless --keys "$script" --shots "$work/$who$n" --trace "$work/$who$n.csv" >/dev/null 2>&1 || true
  done
  steps=$(($(wc -l <"$work/after$n.csv") - 1))
  shots=$(ls "$work/after$n" | wc -l)
  if cmp -s "$work/before$n.csv" "$work/after$n.csv" && diff -r "$work/before$n" "$work/after$n" >/dev/null; then
    echo "same      script $n: $steps steps, $shots screens"
  else
    echo "DIFFERENT script $n: $steps steps, $shots screens"; status=1
  fi
  rm -rf "$work/before$n" "$work/after$n"
done <<'SCRIPTS'
enter*5 enter right*7 enter*162 x enter*5 enter enter*50 right*3 enter*1200 x enter*5 right*40 enter left*3 enter*900 esc
enter*5 right*9 enter enter*5 right right*2 left*2 enter*5 left*2 enter*20 left right enter*5 enter*20 left*2 enter*5 left*2 left*2 right left*2 right right*2 right enter*5 left*2 enter*20 enter*20 enter*20 left*2 left right enter*20 enter*5 enter*20 left*2 enter*20 enter*5 right*2 right*2 right*2 left left right*2 left enter*20 left left right*2 enter*20 left*2 right left left*2 enter*5 right right*2 enter*20 right*2 enter*20 left enter*5 enter*20 left x enter*5 right*25 enter left right enter*5 left right right*2 enter*5 right*2 left enter*20 right*2 left left left*2 left*2 right left*2 left*2 right*2 right left*2 right*2 enter*5 left*2 left*2 enter*5 enter*20 left right right left*2 enter*5 left*2 enter*20 right*2 left*2 enter*5 left right*2 right right*2 enter*5 right*2 enter*20 right right*2 left enter*5 left enter*5 right enter*20 left*2 right*2 enter*5 right*2 enter*5 enter*5 enter*5 right
enter*5 right*27 enter enter*4000 esc
enter*5 right*4 enter enter*20 left*2 enter*3 right*5 space*5 M enter up*10 K*4 x enter*40 right*8 enter*2000 x enter*5 right*13 enter enter*30 +esc
enter*5 right*55 enter right*2 enter*3000 left*16 enter*500 x enter*5 enter +esc
SCRIPTS
exit $status
