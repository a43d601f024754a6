#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The end of a flight is always seen: under Xvfb, ENTER tapped every 0.3 s
# through the last manual step and on for 0.6 s leaves the end of the flight
# and its question up; a key 1.2 s after the question answers it. The same at
# the closing screen. The keys dropped are never read, so the record of the
# run replays headless to the same trace.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools xwd convert compare

start_x 800x600

alive() { kill -0 "$prog_pid" 2>/dev/null; }
# taps N: ENTER N times, 0.3 s apart, the first at once.
taps() {
  i=0
  while [ "$i" -lt "$1" ]; do
    [ "$i" -gt 0 ] && sleep 0.3
    xdotool key Return
    i=$((i + 1))
  done
}

# 162 manual steps after seven → end the flight in the atmosphere.
"$prog" --headless --keys "intro enter right*7 enter*162" --screenshot "$work/end.png" || fail "headless run failed"
"$prog" --headless --keys "esc" --screenshot "$work/closing.png" || fail "headless run failed"

keys="intro enter right*7 enter*161"
start --scale 1 --pace 0 --record "$work/run.keys" --trace "$work/run.csv"
settled "$work/run.csv" || fail "the flight did not reach its last manual step"
[ "$(rows "$work/run.csv")" -gt 0 ] || fail "no flight step traced"

# --- the end-of-flight question ----------------------------------------------
# the tap that flies the last step, then two more within the question's second
taps 3
sleep 0.3
alive || fail "the program ended at the end-of-flight question"
shows "$work/end.png" || fail "the taps after the last step took the end of the flight and its question away"
# 1.2 s after the last step: ESC answers
sleep 0.3
xdotool key Escape
shows "$work/closing.png" || fail "ESC 1.2 s after the question did not answer it"

# --- the closing screen --------------------------------------------------------
t0=$(now_ms)
taps 3
sleep 0.3
alive || fail "a tap within the closing screen's first second ended the program"
# at least 1.2 s after it came up: a key ends the program
while [ $(($(now_ms) - t0)) -lt 1200 ]; do sleep 0.05; done
xdotool key Return
ended
[ "$status" = 0 ] || fail "a key 1.2 s after the closing screen did not end the program (status $status)"

# --- what was read replays as it was -----------------------------------------------
grep -c . "$work/run.keys" >/dev/null || fail "nothing recorded"
tail -n 2 "$work/run.keys" | tr '\n' ' ' | grep -qx 'esc enter ' || fail "the record does not end with the two answers: $(tail -n 3 "$work/run.keys" | tr '\n' ' ')"
"$prog" --headless --keys-file "$work/run.keys" --trace "$work/replay.csv" || fail "the record did not replay"
cmp -s "$work/run.csv" "$work/replay.csv" || fail "the record's replay traces another flight"

finish window_end_questions
