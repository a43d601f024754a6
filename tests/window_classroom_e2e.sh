#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The window as a classroom meets it, under Xvfb at 1366x768 with no window
# manager (a kiosk session): ENTER held through the manual flight leaves the
# end of the flight on screen, waiting, and its record replays step for step;
# held on the last presentation screen it does not depart from the phasing;
# fullscreen fills the largest 4:3 area with sharp pixels; the window keeps
# its minimum size, has its icon and lies inside the desktop; Ctrl+F11,
# Ctrl+F12 and Pause set the pace of the automatic phase, shown in the title,
# and never reach the program; F12 names its file in the title; the keypad's
# arrows act as arrows with Num Lock off.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools xwd xprop xwininfo convert compare

start_x 1366x768


psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 | sed 's/ .*//'; }
# $1 >= $2, as decimals
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 >= b + 0) }'; }

# --- ENTER held through the manual flight until it ends -------------------------
"$prog" --headless --keys "esc" --screenshot "$work/closing.png" || fail "headless run failed"
# Seven → then 162 manual steps end the flight in the atmosphere; the script
# flies all but twenty and ENTER held down flies the rest.
"$prog" --headless --keys "intro enter right*7 enter*162" --screenshot "$work/end.png" || fail "headless run failed"
keys="intro enter right*7 enter*142"; start --scale 1 --pace 0 --record "$work/held.keys" --trace "$work/held.csv"
settled "$work/held.csv" || fail "the flight did not reach its manual steps"
# Held for as long as a person would: the key's own repeat flies the rest.
xdotool keydown Return
sleep 4
xdotool keyup Return
shows "$work/end.png" || fail "after ENTER held, the window is not the end of the flight and its question"
# A second in which it must go on waiting.
sleep 1
kill -0 "$prog_pid" 2>/dev/null || fail "the program did not wait at the question"
shows "$work/end.png" || fail "the question did not stay on screen"
xdotool key Escape
shows "$work/closing.png" || fail "ESC at the question did not show the closing screen"
# the closing screen drops a key in its first second
sleep 1.1
xdotool key Escape
if ! wait_for 10 gone "$prog_pid"; then
  fail "ESC at the question and at the closing screen did not end the program"
  stop_program
else
  wait "$prog_pid"
  status=$?
  prog_pid=
  [ "$status" = 0 ] || fail "the held-key game ended with status $status"
fi
"$prog" --headless --keys-file "$work/held.keys" --trace "$work/replay.csv"
cmp -s "$work/held.csv" "$work/replay.csv" ||
  fail "the held-key game replays differently: $(rows "$work/held.csv") steps lived, $(rows "$work/replay.csv") replayed"

# --- ENTER held on the last presentation screen ---------------------------------
# It passes that screen, once: the Moon's phasing waits for its own ENTER.
"$prog" --headless --keys "enter*4" --screenshot "$work/last.png" || fail "headless run failed"
"$prog" --headless --keys "intro" --screenshot "$work/phasing.png" || fail "headless run failed"
keys="enter*4"; start --scale 1 --pace 0 --record "$work/phasing.keys"
shows "$work/last.png" || fail "the last presentation screen did not come"
xdotool keydown Return
sleep 2
xdotool keyup Return
shows "$work/phasing.png" || fail "ENTER held on the last presentation screen did not stop at the phasing"
stop_program
[ "$(tr '\n' ' ' <"$work/phasing.keys")" = "enter enter enter enter enter " ] ||
  fail "the held ENTER was read as $(tr '\n' ' ' <"$work/phasing.keys")"

# --- fullscreen fills the largest 4:3 area, sharply -----------------------------
# The screen, once the picture fills it where it should (area is left as it was).
filled() {
  capture_root "$work/root.png" && area=$(convert "$work/root.png" -trim -format '%wx%h%O' info:) &&
    [ "$area" = "1024x768+171+0" ]
}
"$prog" --headless --keys "" --screenshot "$work/title.png" || fail "headless run failed"
# the sharp way: doubled exactly, then filtered down to 1024x768
convert "$work/title.png" -sample 200% -filter Triangle -resize '1024x768!' "png24:$work/sharp.png"
# what it must beat: the picture filtered straight up, blurred
convert "$work/title.png" -filter Triangle -resize '1024x768!' "png24:$work/blurred.png"
# Once as the program chooses (SDL's own copy where OpenGL would be drawn by
# the processor, as here), once through OpenGL.
keys=
for renderer in chosen opengl; do
  if [ "$renderer" = chosen ]; then
    unset SDL_RENDER_DRIVER
  else
    export SDL_RENDER_DRIVER=$renderer
  fi
  start --fullscreen --pace 0
  wait_for 10 filled
  [ "$area" = "1024x768+171+0" ] || fail "$renderer: fullscreen at 1366x768 shows the picture at $area, not 1024x768+171+0"
  convert "$work/root.png" -crop 1024x768+171+0 +repage "png24:$work/filled.png"
  sharp=$(psnr "$work/filled.png" "$work/sharp.png")
  blurred=$(psnr "$work/filled.png" "$work/blurred.png")
  echo "$renderer, fullscreen 1366x768: $area, PSNR $sharp dB against sharp bilinear, $blurred dB against plain bilinear"
  at_least "$sharp" 35 || fail "$renderer: the filled picture is not the sharp one ($sharp dB)"
  at_least "$sharp" "$(awk -v b="$blurred" 'BEGIN { print b + 3 }')" || fail "$renderer: the filled picture is as blurred as plain filtering"
  xdotool key F11
  wait_for 10 size_is 640x480 ||
    fail "$renderer: back from fullscreen the window is $(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
  stop_program
done
unset SDL_RENDER_DRIVER

# --- the window: minimum size, icon, inside the desktop -------------------------
has_minimum() { xprop -id "$win" WM_NORMAL_HINTS | grep -q 'program specified minimum size: 640 by 480'; }
has_icon() { xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; }
# Once the shrunk window shows the whole picture (small is left as it was).
shrunk() {
  capture_window "$work/small.png" && small=$(psnr "$work/small.png" "$work/small-ref.png") && at_least "$small" 20
}
keys=; start --scale 2 --pace 0
wait_for 10 has_minimum || fail "no minimum size of 640x480"
wait_for 10 has_icon || fail "the window has no icon"
top=$(xwininfo -id "$win" | awk '/Absolute upper-left Y:/ {print $4}')
left=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {print $4}')
[ "$top" -ge 0 ] && [ "$left" -ge 0 ] || fail "at scale 2 on 1366x768 the window is at $left,$top"
# Nobody enforces the minimum without a window manager: a shrunk window still
# shows the whole picture, not a corner of it.
convert "$work/title.png" -filter Triangle -resize '320x240!' "png24:$work/small-ref.png"
xdotool windowsize "$win" 320 240
wait_for 10 shrunk
at_least "$small" 20 || fail "a window shrunk to 320x240 does not show the whole picture ($small dB)"
stop_program

# --- pace and pause keys ---------------------------------------------------------
# Steps per second over two seconds of the automatic phase.
rate() {
  a=$(rows "$work/pace.csv")
  sleep 2
  b=$(rows "$work/pace.csv")
  echo $(((b - a) / 2))
}
near() { [ "$1" -ge $(($2 * 3 / 4)) ] && [ "$1" -le $(($2 * 5 / 4)) ]; }
keys="intro enter"; start --scale 1 --pace 40 --trace "$work/pace.csv" --record "$work/pace.keys"
titled "Voile Solaire — 40 steps/s" || fail "the title does not show the pace"
# The rates are measured past the change, once the steps have taken it up.
sleep 0.5
r=$(rate)
near "$r" 40 || fail "at 40 steps/s the trace grows by $r rows a second"
xdotool key ctrl+F12
titled "Voile Solaire — 80 steps/s" || fail "Ctrl+F12 did not double the pace"
sleep 0.3
r=$(rate)
near "$r" 80 || fail "at 80 steps/s the trace grows by $r rows a second"
xdotool key Pause
titled "Voile Solaire — 80 steps/s — paused" || fail "Pause is not in the title"
a=$(rows "$work/pace.csv")
# A second in which it must not move.
sleep 1
[ "$(rows "$work/pace.csv")" = "$a" ] || fail "the flight went on during the pause"
xdotool key Pause
titled "Voile Solaire — 80 steps/s" || fail "Pause again did not resume"
xdotool key ctrl+F11 ctrl+F11 ctrl+F11
titled "Voile Solaire — 10 steps/s" || fail "Ctrl+F11 three times did not give 10 steps/s"
sleep 0.3
r=$(rate)
near "$r" 10 || fail "at 10 steps/s the trace grows by $r rows a second"
xdotool key ctrl+F11 ctrl+F11
titled "Voile Solaire — 5 steps/s" || fail "the pace goes below 5 steps/s"
for _ in 1 2 3 4 5 6 7; do xdotool key ctrl+F12; done
titled "Voile Solaire — 320 steps/s" || fail "the pace goes beyond 320 steps/s"
# F12 says in the title where the screen went, for two seconds.
xdotool key F12
titled "Voile Solaire — 320 steps/s — screen saved as $HOME/Voile Solaire/voile-solaire-*.png" || fail "after F12 the title is '$(title)'"
titled "Voile Solaire — 320 steps/s" || fail "the F12 note stayed in the title"
stop_program
[ "$(tr '\n' ' ' <"$work/pace.keys")" = "enter enter enter enter enter enter " ] ||
  fail "pace, pause or screenshot keys reached the program: $(tr '\n' ' ' <"$work/pace.keys")"

# --- F12 where it cannot write says so in the title -------------------------------
keys=; home=$HOME; HOME=/proc
start --scale 1 --pace 0
HOME=$home
shows "$work/title.png" || fail "the title screen did not come"
xdotool key F12
titled "Voile Solaire — screen not saved: cannot write into '/proc/Voile Solaire': *" ||
  fail "F12 that cannot write gives the title '$(title)'"
stop_program

# --- the keypad's arrows with Num Lock off ------------------------------------------
"$prog" --headless --keys "intro right right" --screenshot "$work/phase2.png" || fail "headless run failed"
keys="intro"; dir=$work; start --scale 1 --pace 0
shows "$work/phasing.png" || fail "the phasing screen did not come"
xdotool key KP_Right KP_Right
shows "$work/phase2.png" || fail "the keypad's → did not move the Moon"
stop_program

finish "window in the classroom"
