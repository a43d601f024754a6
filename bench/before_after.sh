#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmarks of COMMIT and of this tree, each built afresh from its own
# sources in a folder of its own, run in turn: one table of medians, before
# and after, and the ratios each build prints within its own run.
# Usage: bench/before_after.sh [COMMIT]   (default f4199bb)
#   ROUNDS=3 runs of each, FILTER=regex for --benchmark_filter, JOBS=6,
#   PIN=core to run the benchmarks on that core alone (taskset).
set -eu
commit=${1:-f4199bb}
here=$(cd "$(dirname "$0")/.." && pwd)
python=$(command -v python3)
jobs=${JOBS:-6}
git -C "$here" rev-parse --verify -q "$commit^{commit}" >/dev/null || {
  echo "before_after.sh: $commit n'est pas un commit de ce dépôt" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

# the commit's own tree, bench files included; this tree as it is on disk
mkdir -p "$work/avant-src"
git -C "$here" archive "$commit" | tar -x -C "$work/avant-src"
for who in avant apres; do
  if [ $who = avant ]; then src="$work/avant-src"; else src="$here"; fi
  cmake -S "$src" -B "$work/$who" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVS_TESTS=ON >"$work/$who.log" 2>&1 &&
    cmake --build "$work/$who" -j "$jobs" --target voile_bench >>"$work/$who.log" 2>&1 || {
      tail -20 "$work/$who.log" >&2; echo "before_after.sh: la construction ($who) a échoué" >&2; exit 1; }
done

rounds=${ROUNDS:-3}
for r in $(seq "$rounds"); do
  for who in avant apres; do
    ${PIN:+taskset -c "$PIN"} "$work/$who/voile_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      ${FILTER:+--benchmark_filter="$FILTER"} \
      --benchmark_out="$work/$who$r.json" --benchmark_out_format=json >"$work/$who$r.txt" 2>/dev/null
  done
done

"$python" - "$work" "$rounds" "$commit" <<'PY'
import json, re, statistics, sys
work, rounds, commit = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def medians(who):
    t = {}
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{who}{r}.json"))["benchmarks"]:
            if b.get("aggregate_name") == "median":
                scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
                t.setdefault(b["run_name"], []).append(b["real_time"] * scale)
    return {k: statistics.median(v) for k, v in t.items()}
# the "label: value" lines each build's report prints after its run
def ratios(who):
    t = {}
    for r in range(1, rounds + 1):
        for line in open(f"{work}/{who}{r}.txt"):
            m = re.match(r"(.+?): ([0-9.]+)", line)
            if m and not line.startswith(("-", " ")) and "/" in m.group(1):
                t.setdefault(m.group(1), []).append(float(m.group(2)))
    return {k: statistics.median(v) for k, v in t.items()}
avant, apres = medians("avant"), medians("apres")
ra, rb = ratios("avant"), ratios("apres")
print(f"before: {commit}, after: this tree; medians of {rounds} runs' medians")
print(f"{'benchmark (ns)':42} {'before':>12} {'after':>12} {'after/before':>13}")
for k in list(avant) + [k for k in apres if k not in avant]:
    a, b = avant.get(k), apres.get(k)
    cell = lambda v: f"{v:12.0f}" if v is not None else f"{'-':>12}"
    q = f"{b / a:13.3f}" if a and b else f"{'-':>13}"
    print(f"{k:42} {cell(a)} {cell(b)} {q}")
print()
print(f"{'ratio within each run':56} {'before':>8} {'after':>8}")
for k in list(ra) + [k for k in rb if k not in ra]:
    cell = lambda d: f"{d[k]:8.3f}" if k in d else f"{'-':>8}"
    print(f"{k:56} {cell(ra)} {cell(rb)}")
PY
