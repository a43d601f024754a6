#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings files in the window, under Xvfb: the folders they give take
# Ctrl+S's and F12's files, and Ctrl+S before any flight says there is
# nothing to save and writes nothing; on a locked machine the command line's
# keys are refused, the pace keys leave the pace, and in manual flight one
# ESC only arms the second (said on the picture, for three seconds) while two
# end the flight.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools xwd xprop convert compare cmp

conf=$VOILE_SOLAIRE_SYSTEM_CONF
one() { ls "$1"/*"$2" 2>/dev/null | head -n 1; }
saved() { [ -n "$(one "$1" "$2")" ]; }
differs() { capture "$work/now.png" 2>/dev/null && [ "$(compare -metric AE "$work/now.png" "$1" null: 2>&1)" != 0 ]; }
grown() { [ "$(rows "$1")" -gt "$2" ]; }

start_x 1280x960
"$prog" --headless --keys "" --screenshot "$work/title.png" || fail "headless run failed"
"$prog" --headless --keys "intro enter" --screenshot "$work/manual.png" || fail "headless run failed"
"$prog" --headless --keys "intro enter esc" --screenshot "$work/closing.png" || fail "headless run failed"

# --- the folders of the settings ------------------------------------------------------
vols="$HOME/Vols de la classe"
captures="$work/captures"
cat >"$conf" <<END
[voile-solaire]
rythme = 0
dossier_vols = ~/Vols de la classe
dossier_images = $captures/
END
keys=; start --scale 1
shows "$work/title.png" || fail "the title screen did not come"
xdotool key ctrl+s
titled "Voile Solaire — nothing to save yet" || fail "Ctrl+S before a flight gives the title '$(title)'"
xdotool key F12
wait_for 10 saved "$captures" .png || fail "F12 wrote nothing into the settings' $captures"
[ -e "$vols" ] && fail "Ctrl+S before a flight made $vols"
stop_program

keys="intro enter"; start --scale 1 --trace "$work/t.csv"
shows "$work/manual.png" || fail "the window did not come to the first manual step"
xdotool key ctrl+s
wait_for 10 saved "$vols" .touches || fail "Ctrl+S wrote nothing into the settings' $vols"
cmp -s "$(one "$vols" .csv)" "$work/t.csv" || fail "the trace Ctrl+S saved differs from --trace's"
stop_program

# --- a locked machine -----------------------------------------------------------------
printf '[voile-solaire]\nverrouille = vrai\nrythme = 0\n' >"$conf"
"$prog" --keys esc >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 2 ] || fail "--keys on a locked machine gave status $status"
[ "$(cat "$work/err")" = "voile-solaire: --keys is refused: this machine is locked by its administrator" ] ||
  fail "--keys on a locked machine said: $(cat "$work/err")"
"$prog" --help >/dev/null 2>&1 || fail "--help on a locked machine failed"

bare=1; keys=; start --scale 1 --trace "$work/v.csv"
shows "$work/title.png" || fail "the locked window's title screen did not come"
# Unpaced, Ctrl+F11 would give 320 steps a second; a save after them is told
# once they were seen.
xdotool key ctrl+F11 ctrl+F12 F12
titled "Voile Solaire — screen saved as *" || fail "after Ctrl+F11, Ctrl+F12 and F12 the title is '$(title)'"
case $(title) in *steps/s*) fail "a pace key changed the locked pace: '$(title)'" ;; esac
xdotool key --delay 200 Return Return Return Return Return Return
shows "$work/manual.png" || fail "the locked window did not come to the first manual step"
settled "$work/v.csv"
a=$(rows "$work/v.csv")
capture "$work/before.png"
xdotool key Escape
wait_for 5 differs "$work/before.png" || fail "a first ESC showed no notice on the picture"
sleep 1
kill -0 "$prog_pid" 2>/dev/null || fail "one ESC in a locked flight ended the program"
# the notice goes after three seconds, and the ESC with it
shows "$work/before.png" || fail "the notice did not go"
xdotool key Escape
sleep 1
kill -0 "$prog_pid" 2>/dev/null || fail "an ESC three seconds after the first ended the program"
xdotool key Return
wait_for 10 grown "$work/v.csv" "$a" || fail "the flight did not go on after one ESC and ENTER"
settled "$work/v.csv"
xdotool key --delay 300 Escape Escape
shows "$work/closing.png" || fail "two ESC in a locked flight did not reach the closing screen"
sleep 1.1
xdotool key Escape
ended
[ "$status" = 0 ] || fail "the locked run ended with status $status: $(cat "$work/prog.err")"
# F12's file is told on stderr too; nothing else is
[ -n "$(grep -v '^voile-solaire: screen saved as ' "$work/prog.err")" ] && fail "the locked run said: $(cat "$work/prog.err")"
bare=

finish window_settings
