#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A real window under Xvfb, driven by real X key events: what it shows must be
# what the headless run draws, pixel for pixel; Alt+Enter, F11 and F12 must not
# reach the program; the close button and SIGTERM end it with status 0; and
# with no display at all the program says so in one line and exits 1.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools compare
command -v xwd >/dev/null 2>&1 || command -v import >/dev/null 2>&1 || { echo "FAIL: neither xwd nor import"; exit 1; }

# --- no display: one line on stderr, status 1 ------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prog" --keys enter >"$work/out" 2>"$work/err" </dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "without a display the status is $rc, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || { fail "without a display stderr is not one line:"; cat "$work/err"; }
grep -q 'cannot open a window' "$work/err" || fail "without a display stderr does not say why: $(cat "$work/err")"
[ -s "$work/out" ] && fail "without a display something went to stdout"

# --- a display of our own -------------------------------------------------
start_x 1280x1024

# Sends the window the close request a window manager sends for its close
# button. There is no window manager under Xvfb, so a small Xlib client does.
close_window() {
  if [ ! -x "$work/close" ]; then
    cat >"$work/close.c" <<'EOC'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char **argv) {
  Display *d = XOpenDisplay(NULL);
  if (!d || argc < 2) return 1;
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
EOC
    cc -o "$work/close" "$work/close.c" -lX11 2>/dev/null || return 1
  fi
  "$work/close" "$1"
}

# --- the window shows what the headless run draws --------------------------
screenshot_written() { ls "$HOME/Voile Solaire"/voile-solaire-*.png >/dev/null 2>&1; }
"$prog" --headless --keys "enter*4" --screenshot "$work/headless4.png" || fail "headless run failed"
"$prog" --headless --keys "" --screenshot "$work/headless0.png" || fail "headless run failed"

start --scale 1 --pace 0
shows "$work/headless0.png" || fail "the title screen is not the headless one"
# Fullscreen both ways and a screenshot: none of them is a key for the program.
xdotool key alt+Return
wait_for 10 size_is 1280x1024 || fail "Alt+Enter did not fill the screen"
xdotool key F11
wait_for 10 size_is 640x480 || fail "F11 did not leave fullscreen"
xdotool key F11 alt+Return
wait_for 10 size_is 640x480 || fail "F11 then Alt+Enter did not come back to the window"
xdotool key F12
wait_for 10 screenshot_written || fail "F12 wrote no voile-solaire-YYYYMMDD-HHMMSS.png"
# A screen takes only a key pressed once it is shown: a person's pace.
xdotool key --delay 500 Return Return Return Return
shows "$work/headless4.png" || fail "after four ENTER the window is not the headless screen"
grep -q 'voile-solaire-[0-9]\{8\}-[0-9]\{6\}\.png' "$work/prog.err" || fail "F12 did not say where the screen went"
# The close button: what a window manager sends, WM_DELETE_WINDOW.
if close_window "$win"; then
  ended
  [ "$status" = 0 ] || fail "closing the window gave status $status: $(cat "$work/prog.err")"
else
  echo "note: no C compiler with Xlib, the close button is not tried"
  kill -TERM "$prog_pid"
  ended
fi

# --- Ctrl+C typed in the window ends the run, status 0 ---------------------
start --scale 1 --pace 0
xdotool key Return ctrl+c
ended
[ "$status" = 0 ] || fail "Ctrl+C in the window gave status $status"

# --- by default the largest whole factor that fits: sharp doubled pixels ----
convert "$work/headless0.png" -sample 200% "png24:$work/headless0x2.png"
start --pace 0
size=$(xdotool getwindowgeometry "$win" 2>/dev/null | sed -n 's/ *Geometry: //p')
[ "$size" = 1280x960 ] || fail "on a 1280x1024 screen the window is '$size', not 1280x960"
capture_size=1280x960
shows "$work/headless0x2.png" || fail "at scale 2 the window is not the headless screen doubled"
capture_size=640x480
kill -TERM "$prog_pid"
ended
[ "$status" = 0 ] || fail "SIGTERM gave status $status"

# --- SIGTERM at a key wait ends the run at once, status 0, files complete ----
"$prog" --headless --keys "enter space" --screenshot "$work/headless2.png" || fail "headless run failed"
start --scale 1 --pace 0 --record "$work/rec.txt" --screenshot "$work/end.png"
xdotool key --delay 500 Return space
shows "$work/headless2.png" || fail "after ENTER and SPACE the window is not the headless screen"
kill -TERM "$prog_pid"
ended
[ "$status" = 0 ] || fail "SIGTERM gave status $status"
[ "$(tr -s ' \n' ' ' <"$work/rec.txt")" = "enter space " ] || fail "the record is '$(cat "$work/rec.txt")'"
[ -s "$work/end.png" ] || fail "no screenshot after SIGTERM"

# --- a recorded session replays headless to the same flight ------------------
# ESC typed during the automatic phase ends the flight at whatever step it
# lands on; the record must make the replay end it at that very step.
flying() { [ "$(wc -l <"$work/flight.csv" 2>/dev/null || echo 0)" -gt 20 ]; }
"$prog" --headless --keys "esc" --screenshot "$work/closing.png" || fail "headless run failed"
start --scale 1 --pace 40 --record "$work/flight.keys" --trace "$work/flight.csv"
xdotool key --delay 500 Return Return Return Return Return Return
wait_for 10 flying || fail "the automatic phase did not start"
xdotool key Escape
shows "$work/closing.png" || fail "after ESC in flight the window is not the closing screen"
# the closing screen drops a key in its first second
sleep 1.1
xdotool key Return
ended
[ "$status" = 0 ] || fail "the recorded flight ended with status $status"
grep -q '^idle\*[0-9]*$' "$work/flight.keys" && grep -q '^+esc$' "$work/flight.keys" ||
  fail "the record has no idle tests before its ESC: $(tr '\n' ' ' <"$work/flight.keys")"
"$prog" --headless --keys-file "$work/flight.keys" --trace "$work/replay.csv"
rows=$(($(wc -l <"$work/flight.csv") - 1))
[ "$rows" -gt 1 ] || fail "the recorded flight has $rows steps"
cmp -s "$work/flight.csv" "$work/replay.csv" ||
  fail "the replayed flight differs: $rows steps recorded, $(($(wc -l <"$work/replay.csv") - 1)) replayed"

finish "window end-to-end"
