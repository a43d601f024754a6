#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# --replay under Xvfb: a recorded game plays again at a pace to watch, its
# manual steps at their own pace (5 a second, halved with the steps' pace by
# Ctrl+F11), and ends on the recording's screen with the keyboard taking over.
# A bad file is refused as --keys-file refuses it.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools xwd convert compare

# --- bad files: the key-script error line, status 2 --------------------------------
printf 'enter\nenter*x\n' >"$work/bad.keys"
for f in "$work/bad.keys" "$work/missing.keys"; do
  "$prog" --headless --keys-file "$f" 2>"$work/expected.err"
  "$prog" --replay "$f" 2>"$work/got.err"
  st=$?
  [ "$st" = 2 ] || fail "--replay $(basename "$f"): status $st, not 2"
  [ "$(wc -l <"$work/got.err")" = 1 ] || fail "--replay $(basename "$f"): not one line: $(cat "$work/got.err")"
  cmp -s "$work/expected.err" "$work/got.err" || fail "--replay $(basename "$f") says '$(cat "$work/got.err")', --keys-file '$(cat "$work/expected.err")'"
done

# twelve manual steps, then the record runs out at the thirteenth
"$prog" --headless --keys "intro enter enter*12" --record "$work/flight.keys" --screenshot "$work/end.png" ||
  fail "headless recording failed"

start_x 800x600

# watch TRACE: every 20 ms, the time and the number of manual rows, until
# twelve have come (or 60 s)
watch() {
  : >"$work/arrivals"
  end=$(($(now_ms) + 60000))
  while [ "$(now_ms)" -lt "$end" ]; do
    n=$(awk -F, 'NR > 1 && $13 == 0' "$1" 2>/dev/null | wc -l)
    echo "$(now_ms) $n" >>"$work/arrivals"
    [ "$n" -ge 12 ] && return 0
    sleep 0.02
  done
  return 1
}
# the median gap in ms between manual rows, from when each was first seen
median_gap() {
  awk '$2 > last { if (last >= 1) print $1 - t; t = $1; last = $2 }' "$work/arrivals" | sort -n |
    awk '{ g[NR] = $1 } END { print (NR ? g[int((NR + 1) / 2)] : -1) }'
}
between() { awk -v v="$1" -v a="$2" -v b="$3" 'BEGIN { exit !(v >= a && v <= b) }'; }

replay() {  # replay PACE_KEYS LOW HIGH
  (cd "$work" && exec "$prog" --replay "$work/flight.keys" --scale 1 --pace 320 --trace "$work/replay.csv") \
    >"$work/prog.out" 2>"$work/prog.err" &
  prog_pid=$!
  find_window
  [ -n "$1" ] && xdotool key "$1"
  watch "$work/replay.csv" || fail "the replay did not fly its twelve manual steps: $(tail -n 1 "$work/arrivals")"
  gap=$(median_gap)
  between "$gap" "$2" "$3" || fail "manual steps ${1:+after $1 }came every $gap ms, not $2 to $3"
  shows "$work/end.png" || fail "the replay does not end on the recording's screen"
  sleep 0.5
  kill -0 "$prog_pid" 2>/dev/null || fail "the program did not wait for the keyboard once the record ran out"
  xdotool key Escape
  sleep 1.2
  xdotool key Return
  ended
  [ "$status" = 0 ] || fail "the keyboard did not take over after the replay (status $status)"
}

replay "" 150 300
replay ctrl+F11 320 550

finish window_replay
