#!/bin/sh
# The program's per-step trace against the independent model, bit for bit,
# for the automatic phase at two Moon phases and for manual flights that end
# by re-entry and by distance.
# $1: the program.
set -u
prog=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 >/dev/null 2>&1 || { echo "python3 missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
n=0
while IFS= read -r script; do
  [ -n "$script" ] || continue
  n=$((n + 1))
  "$prog" --headless --keys "$script" --trace "$work/prog$n.csv" >/dev/null 2>"$work/err$n"
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAIL [$script]: exit status $rc"; cat "$work/err$n"; status=1; continue
  fi
  python3 "$here/model/modele.py" "$script" >"$work/model$n.csv" || { status=1; continue; }
  if out=$(python3 "$here/model/comparer.py" "$work/prog$n.csv" "$work/model$n.csv"); then
    echo "ok   [$script]: $out"
  else
    echo "FAIL [$script]: $out"; status=1
  fi
done <<'SCRIPTS'
enter*5 enter
enter*5 right*27 enter
enter*5 right*27 enter enter*800
enter*5 enter enter*50 right*3 enter*1200
enter*5 right*4 enter enter*20 left*2 enter*3 right*5 space*5 M enter up*10 K*4 x enter*40
SCRIPTS
exit $status
