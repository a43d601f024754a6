#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's per-step trace against the independent model, bit for bit,
# the flight's end and the Moon's departure argument included: the automatic
# phase at two Moon phases, manual flights that end by re-entry, by distance
# and on the Moon, then key scripts drawn at random (the same ones every run).
# $1: the program. VS_MODEL_RANDOM sets how many are drawn (200).
set -u
prog=$1
here=$(cd "$(dirname "$0")" && pwd)
# The model's functions need mpmath: Debian's python3 has it, a python3
# earlier on PATH may not.
py=
for c in /usr/bin/python3 python3; do
  if "$c" -c 'import mpmath' >/dev/null 2>&1; then py=$c; break; fi
done
[ -n "$py" ] || { echo "no python3 with mpmath (python3-mpmath)"; exit 77; }
. "$here/lib/common.sh"

{
  cat <<'SCRIPTS'
intro enter
intro right*27 enter
intro right*27 enter enter*800
intro enter enter*50 right*3 enter*1200
intro right*4 enter enter*20 left*2 enter*3 right*5 space*5 M enter up*10 K*4 x enter*40
intro right*48 enter right*4 enter*99
SCRIPTS
  "$py" "$here/model/au_hasard.py" 25 "${VS_MODEL_RANDOM:-200}"
} >"$work/scripts"

# The program first, then the model over the scripts four ways at once: the
# model is much the slower.
n=0
while IFS= read -r script; do
  n=$((n + 1))
  "$prog" --headless --keys "$script" --trace "$work/prog$n.csv" >/dev/null 2>"$work/err$n"
  rc=$?
  [ $rc -eq 0 ] || echo "FAIL [$script]: exit status $rc: $(cat "$work/err$n")" >"$work/verdict$n"
done <"$work/scripts"
for first in 1 2 3 4; do
  "$py" "$here/model/lot.py" "$work/scripts" "$work" $first 4 &
done
wait

# how the first flights ended, as the program's last rows say
ends=
k=0
while [ $k -lt $n ]; do
  k=$((k + 1))
  [ -s "$work/verdict$k" ] || echo "FAIL: script $k: no verdict" >"$work/verdict$k"
  cat "$work/verdict$k"
  case $(cat "$work/verdict$k") in ok*) ;; *) fail "script $k" ;; esac
  ends="$ends $(awk -F, 'NR > 1 && $1 == 1 { e = $17 } END { print e }' "$work/prog$k.csv" 2>/dev/null)"
done
echo "first flights' ends (Fin_Vol 0..3):$(for e in 0 1 2 3; do printf ' %s: %s' $e "$(echo $ends | tr ' ' '\n' | grep -cx $e)"; done)"
finish dynamics_trace_model
