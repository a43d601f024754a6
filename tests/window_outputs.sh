#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Endings of a window run that come from outside, under Xvfb: SIGHUP (the
# terminal closed) ends it like SIGTERM, status 0; a trace piped to a reader
# that goes away is status 3 and the run goes on; the X server killed, or the
# client killed by xdotool, ends it like a closed window. The files it was
# asked for are complete each time.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools xwd convert compare

# Starts the program in a window, keys from the real keyboard only, and waits
# for its title screen: keys typed before it is shown do not answer it.
run() {
  rm -f "$work/end.png" "$work/rec.txt"
  start --scale 1 --pace 0 --record "$work/rec.txt" --screenshot "$work/end.png" "$@"
  shows "$work/title.png" || fail "the title screen did not come"
}

complete_png() {
  [ -f "$1" ] && [ "$(tail -c 8 "$1" | head -c 4)" = IEND ] || fail "$2: $1 is not a complete PNG"
}
record_is() {
  [ "$(tr -s ' \n' ' ' <"$work/rec.txt")" = "$1" ] || fail "$2: the record is '$(cat "$work/rec.txt")', not '$1'"
}

start_x 1024x768
"$prog" --headless --keys "" --screenshot "$work/title.png" &&
  "$prog" --headless --keys "enter" --screenshot "$work/screen1.png" &&
  "$prog" --headless --keys "enter space" --screenshot "$work/screen2.png" &&
  "$prog" --headless --keys "esc" --screenshot "$work/closing.png" || fail "headless run failed"

# --- SIGHUP ends the run like SIGTERM --------------------------------------------
run
# A screen takes only a key pressed once it is shown: a person's pace.
xdotool key --delay 500 Return space
shows "$work/screen2.png" || fail "SIGHUP: ENTER and SPACE did not reach the third screen"
kill -HUP "$prog_pid"
ended
[ "$status" = 0 ] || fail "SIGHUP gave status $status: $(cat "$work/prog.err")"
complete_png "$work/end.png" SIGHUP
record_is "enter space " SIGHUP

# --- a trace pipe that breaks: status 3, quietly, the run goes on, the rest complete
# The first manual step is thousands of rows away: far more than a pipe holds.
mkfifo "$work/pipe"
head -n 3 <"$work/pipe" >"$work/head.out" &
head_pid=$!
prog_out=$work/pipe
run --trace -
prog_out=
xdotool key --delay 500 Return Return Return Return Return Return
wait "$head_pid"
# Two seconds in which it must not end.
sleep 2
kill -0 "$prog_pid" 2>/dev/null || fail "the run did not go on after the trace pipe broke"
xdotool key Escape
shows "$work/closing.png" || fail "broken pipe: ESC did not reach the closing screen"
# the closing screen drops a key in its first second
sleep 1.1
xdotool key Return
ended
[ "$status" = 3 ] || fail "a broken trace pipe gave status $status, not 3"
# the player's game goes on, and nothing is said: the reader chose to go
[ -s "$work/prog.err" ] && fail "a broken trace pipe said: $(cat "$work/prog.err")"
complete_png "$work/end.png" "broken pipe"
# ESC lands in the automatic phase or at the first manual step
[ "$(head -n 6 "$work/rec.txt" | tr '\n' ' ')" = "enter enter enter enter enter enter " ] &&
  grep -qx '+*esc' "$work/rec.txt" ||
  fail "broken pipe: the record is '$(tr '\n' ' ' <"$work/rec.txt")'"

# --- SIGTERM while a trace FIFO waits for its reader: status 0, nothing more written -
# The window is up before any output is opened, so its own handler meets the wait.
mkfifo "$work/fifo"
rm -f "$work/end.png" "$work/rec.txt"
start --scale 1 --pace 0 --trace "$work/fifo" --record "$work/rec.txt" --screenshot "$work/end.png"
wait_for 10 test "$(cat "/proc/$prog_pid/wchan" 2>/dev/null)" = wait_for_partner ||
  fail "the window run does not wait for the FIFO's reader"
kill -TERM "$prog_pid"
ended
[ "$status" = 0 ] || fail "SIGTERM at the FIFO's open gave status $status: $(cat "$work/prog.err")"
[ ! -s "$work/prog.err" ] || fail "SIGTERM at the FIFO's open said: $(cat "$work/prog.err")"
[ ! -e "$work/rec.txt" ] && [ ! -e "$work/end.png" ] || fail "SIGTERM at the FIFO's open wrote the outputs after it"
rm -f "$work/fifo"

# --- the client killed: like a closed window --------------------------------------
run
xdotool key Return
shows "$work/screen1.png" || fail "windowkill: ENTER did not reach the second screen"
xdotool windowkill "$win"
ended
[ "$status" = 0 ] || fail "xdotool windowkill gave status $status: $(cat "$work/prog.err")"
[ "$(wc -l <"$work/prog.err")" -le 1 ] || fail "windowkill gave more than one line: $(cat "$work/prog.err")"
complete_png "$work/end.png" windowkill
record_is "enter " windowkill

# --- the X server killed: the same -----------------------------------------------
"$prog" --headless --keys "enter enter" --screenshot "$work/enter2.png" || fail "headless run failed"
run
xdotool key --delay 500 Return Return
shows "$work/enter2.png" || fail "X server killed: two ENTER did not reach the third screen"
stop_x
ended
[ "$status" = 0 ] || fail "a killed X server gave status $status: $(cat "$work/prog.err")"
[ "$(wc -l <"$work/prog.err")" -le 1 ] || fail "a killed X server gave more than one line: $(cat "$work/prog.err")"
complete_png "$work/end.png" "X server killed"
record_is "enter enter " "X server killed"

finish "window endings"
