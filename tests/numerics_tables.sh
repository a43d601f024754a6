#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The tables of src/numerics are what tools/numerics_tables.py makes of them,
# byte for byte, and every bound of docs/numerics still holds when recomputed.
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || { echo "python3 missing" >&2; exit 77; }
"$python" -c 'import mpmath' 2>/dev/null || { echo "python3-mpmath missing" >&2; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for t in sin_cos:sin_cos_tables.inc atan:table_atan.inc; do
  quoi=${t%%:*} fichier=${t#*:}
  "$python" "$src/tools/numerics_tables.py" "$quoi" >"$tmp/$fichier" || { echo "$quoi: generator failed" >&2; status=1; continue; }
  cmp "$tmp/$fichier" "$src/src/numerics/$fichier" || { diff "$tmp/$fichier" "$src/src/numerics/$fichier" | head -20 >&2; status=1; }
done
"$python" "$src/tools/numerics_tables.py" bornes >"$tmp/bornes" || { cat "$tmp/bornes" >&2; status=1; }
exit $status
