#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's flight summary (web/page/summary.js) and voile-solaire-plot's
# give the same figures for the same traces: the three endings, an
# interrupted flight, two games in one run; and each gives them again from
# the same trace cut to the 16 columns of traces written before. Skipped when the plotter cannot
# write its summary file.
set -u
prog=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
plot=${VS_PLOT:-$here/../tools/voile-solaire-plot}
summary=$here/../web/page/summary.js

command -v node >/dev/null 2>&1 || { echo "skip: node missing"; exit 77; }
[ -x "$plot" ] || { echo "skip: no $plot"; exit 77; }
"$plot" --help 2>/dev/null | grep -q -- --tableur || { echo "skip: the plotter writes no summary file"; exit 77; }
"$(sed -n "1s/^#!//p" "$plot")" -c "import numpy" 2>/dev/null || { echo "skip: python3-numpy missing"; exit 77; }

. "$here/lib/common.sh"

# name|keys
cat >"$work/cases" <<'CASES'
re-entry|intro enter right*7 enter*162
impact|intro right*47 enter right*6 enter*42
goal|intro enter enter*50 right*3 enter*505
escape in manual flight|intro right*30 enter enter*20 esc enter
two games, the second cut short|intro enter right*7 enter*162 space intro right*2 enter enter*12
automatic phase only|intro right*90 enter
CASES

# summaries TRACE OUT: the plotter's fields and the page's, each file's own
summaries() {
  rm -f "$work/s.csv" "$work/s-resume.csv"
  "$plot" --tableur "$work/s.csv" "$1" 2>"$work/plot.err" || { fail "$name: the plotter failed on $1: $(cat "$work/plot.err")"; return 1; }
  # the plotter's fields from the flight's number on (its first two name the file)
  sed '1d; s/^\xef\xbb\xbf//; s/\r$//' "$work/s-resume.csv" | cut -d';' -f3- >"$2.plot"
  node -e '
    const V = require(process.argv[1]);
    const text = require("fs").readFileSync(process.argv[2], "utf8");
    for (const f of V.flights(text)) console.log(V.csvFields(V.summary(f.rows)).join(";"));
  ' "$summary" "$1" >"$2.page" || { fail "$name: the page's summary failed on $1"; return 1; }
}

while IFS='|' read -r name keys; do
  "$prog" --headless --keys "$keys" --trace "$work/t.csv" || { fail "$name: the run failed"; continue; }
  # the same flights as a trace written before the ending and the Moon's
  # departure were columns of their own
  cut -d, -f1-16 "$work/t.csv" >"$work/t16.csv"
  summaries "$work/t.csv" "$work/now" || continue
  summaries "$work/t16.csv" "$work/old" || continue
  [ -s "$work/now.plot" ] || fail "$name: the plotter summarised nothing"
  cmp -s "$work/now.plot" "$work/now.page" ||
    fail "$name: the summaries differ: plotter '$(cat "$work/now.plot")', page '$(cat "$work/now.page")'"
  cmp -s "$work/now.plot" "$work/old.plot" ||
    fail "$name: the plotter reads a 16-column trace otherwise: '$(cat "$work/old.plot")' for '$(cat "$work/now.plot")'"
  cmp -s "$work/now.page" "$work/old.page" ||
    fail "$name: the page reads a 16-column trace otherwise: '$(cat "$work/old.page")' for '$(cat "$work/now.page")'"
done <"$work/cases"

finish web_summary_vs_plot
