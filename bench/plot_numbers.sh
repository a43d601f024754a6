#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time and peak memory of voile-solaire-plot on class files of about 10^4,
# 10^5 and 10^6 rows (flights to 3 000 000 km, 1 154 rows each), for the
# figure and for the spreadsheet export. Numbers to read, not a test.
# Usage: bench/plot_numbers.sh [PROGRAM]   (default build/voile-solaire)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/voile-solaire}
plot=$here/tools/voile-solaire-plot
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flight="intro enter enter*50 right*3 enter*505"
printf '%10s %8s %12s %12s %12s %12s\n' rows flights "figure s" "figure MB" "tableur s" "tableur MB"
for n in 9 87 867; do
  keys=$work/keys
  : > "$keys"
  for _ in $(seq "$n"); do printf '%s enter\n' "$flight" >> "$keys"; done
  "$program" --headless --keys-file "$keys" --trace "$work/classe.csv"
  rows=$(($(wc -l < "$work/classe.csv") - 1))
  /usr/bin/time -f '%e %M' -o "$work/t1" /usr/bin/python3 "$plot" "$work/classe.csv" -o "$work/classe.png"
  /usr/bin/time -f '%e %M' -o "$work/t2" /usr/bin/python3 "$plot" "$work/classe.csv" --tableur "$work/t.csv"
  read -r s1 k1 < "$work/t1"
  read -r s2 k2 < "$work/t2"
  printf '%10d %8d %12s %12d %12s %12d\n' "$rows" "$n" "$s1" $((k1 / 1024)) "$s2" $((k2 / 1024))
done
