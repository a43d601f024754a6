#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# What the window keeps and when it stands still, under Xvfb: Ctrl+S writes
# the run's trace and key record into the documents folder the desktop names,
# F12 the screen into its pictures folder, each the same bytes as --trace,
# --record and --screenshot give, asked for or not; a folder that cannot be
# written is named in the title; Pause in manual flight holds ENTER until the
# pause ends; in fullscreen a notice shows on the picture and in no saved
# file; --eleve names the saved files; and SDL's software renderer shows the
# same fullscreen picture as OpenGL, exact at a whole factor and sharp
# elsewhere.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/window_x.sh"
needs_tools xwd xprop convert compare cmp

# The desktop's folders, in other names than the fallback's.
mkdir -p "$HOME/.config" "$HOME/Mes documents" "$HOME/Images"
cat >"$HOME/.config/user-dirs.dirs" <<'EOF'
XDG_DOCUMENTS_DIR="$HOME/Mes documents"
XDG_PICTURES_DIR="$HOME/Images"
EOF
docs="$HOME/Mes documents/Voile Solaire"
pics="$HOME/Images/Voile Solaire"

one() { ls "$1"/*"$2" 2>/dev/null | head -n 1; }
saved() { [ -n "$(one "$1" "$2")" ]; }

start_x 1280x960
"$prog" --headless --keys "" --screenshot "$work/title.png" || fail "headless run failed"

# --- Ctrl+S and F12 in manual flight, beside --trace and --record ---------------------
keys="intro enter"; start --scale 1 --pace 0 --trace "$work/t.csv" --record "$work/r.keys"
sleep 1
settled "$work/t.csv" || fail "the automatic phase did not end"
# Two manual steps, at a person's pace.
xdotool key --delay 500 Return Return
settled "$work/t.csv"
xdotool key ctrl+s
wait_for 10 saved "$docs" .touches || fail "Ctrl+S wrote nothing into $docs"
csv=$(one "$docs" .csv) touches=$(one "$docs" .touches)
case $csv in "$docs"/voile-solaire-[0-9]*-[0-9]*.csv) ;; *) fail "Ctrl+S named its trace '$csv'" ;; esac
[ "${touches%.touches}" = "${csv%.csv}" ] || fail "the record '$touches' is not named as the trace '$csv'"
cmp -s "$csv" "$work/t.csv" || fail "the trace Ctrl+S saved differs from --trace's"
cmp -s "$touches" "$work/r.keys" || fail "the record Ctrl+S saved differs from --record's"
titled "Voile Solaire — flight saved as $csv and $touches" || fail "after Ctrl+S the title is '$(title)'"
xdotool key F12
wait_for 10 saved "$pics" .png || fail "F12 wrote nothing into $pics"
png=$(one "$pics" .png)
titled "Voile Solaire — screen saved as $png" || fail "after F12 the title is '$(title)'"
capture "$work/now.png"
[ "$(compare -metric AE "$png" "$work/now.png" null: 2>&1)" = 0 ] || fail "F12's picture is not what the window shows"
[ "$(tr '\n' ' ' <"$work/r.keys")" = "enter enter enter enter enter enter enter enter " ] ||
  fail "Ctrl+S or F12 reached the program: $(tr '\n' ' ' <"$work/r.keys")"
stop_program

# --- asked for nothing: the same as a headless run's --trace and --record -------------
rm -rf "$docs"
"$prog" --headless --keys "intro enter" --trace "$work/h.csv" --record "$work/h.keys" \
  --screenshot "$work/manual.png" || fail "headless run failed"
keys="intro enter"; start --scale 1 --pace 0
shows "$work/manual.png" || fail "the window did not come to the first manual step"
xdotool key ctrl+s
wait_for 10 saved "$docs" .touches || fail "Ctrl+S without --trace wrote nothing into $docs"
cmp -s "$(one "$docs" .csv)" "$work/h.csv" || fail "without --trace the saved trace differs from the headless one"
cmp -s "$(one "$docs" .touches)" "$work/h.keys" || fail "without --record the saved record differs from the headless one"
stop_program

# --- --eleve: the pupil's name starts the saved files' names, made safe ---------------
rm -rf "$docs" "$pics"
keys="intro enter"; start --scale 1 --pace 0 --eleve ' Léa / "O'"'"'Neil" '
shows "$work/manual.png" || fail "the window did not come to the first manual step"
xdotool key ctrl+s
wait_for 10 saved "$docs" .touches || fail "Ctrl+S with --eleve wrote nothing into $docs"
xdotool key F12
wait_for 10 saved "$pics" .png || fail "F12 with --eleve wrote nothing into $pics"
for f in "$(one "$docs" .csv)" "$(one "$docs" .touches)" "$(one "$pics" .png)"; do
  case ${f##*/} in "Léa _ _O'Neil_-"[0-9]*-[0-9]*.*) ;; *) fail "with --eleve a saved file is named '$f'" ;; esac
done
stop_program

# --- a folder that cannot be written is named ----------------------------------------
rm -rf "$docs"
printf 'not a folder\n' >"$docs"
keys="intro enter"; start --scale 1 --pace 0
shows "$work/manual.png" || fail "the window did not come to the first manual step"
xdotool key ctrl+s
titled "Voile Solaire — flight not saved: cannot write into '$docs': *" ||
  fail "Ctrl+S into a folder it cannot make gives the title '$(title)'"
stop_program
rm -f "$docs"

# --- a link planted in a sticky world-writable folder: F12 and Ctrl+S refuse it -------
# as --screenshot and --trace do; outside such a folder links are followed
# (the folders above are the desktop's own, through no link)
if [ "$(id -u)" -eq 0 ]; then
  shared="$work/partage"
  mkdir -p "$shared" "$work/secret"
  chmod 1777 "$shared"
  ln -s ../secret "$shared/Voile Solaire" && chown -h 65534 "$shared/Voile Solaire"
  cp "$HOME/.config/user-dirs.dirs" "$work/dirs.kept"
  printf 'XDG_DOCUMENTS_DIR="%s"\nXDG_PICTURES_DIR="%s"\n' "$shared" "$shared" >"$HOME/.config/user-dirs.dirs"
  keys="intro enter"; start --scale 1 --pace 0
  shows "$work/manual.png" || fail "the window did not come to the first manual step"
  refused="cannot write into '$shared/Voile Solaire': the symlink '$shared/Voile Solaire' is not followed: *"
  xdotool key F12
  titled "Voile Solaire — screen not saved: $refused" || fail "F12 through a planted link gives the title '$(title)'"
  xdotool key ctrl+s
  titled "Voile Solaire — flight not saved: $refused" || fail "Ctrl+S through a planted link gives the title '$(title)'"
  stop_program
  [ -z "$(ls -A "$work/secret")" ] || fail "F12 or Ctrl+S wrote through the planted link: $(ls -A "$work/secret")"
  cp "$work/dirs.kept" "$HOME/.config/user-dirs.dirs"
fi

# --- Pause in manual flight: ENTER waits for the pause to end ----------------------
keys="intro enter"; start --scale 1 --pace 0 --trace "$work/p.csv"
sleep 1
settled "$work/p.csv" || fail "the automatic phase did not end"
a=$(rows "$work/p.csv")
xdotool key Pause
titled "Voile Solaire — paused" || fail "Pause is not in the title: '$(title)'"
xdotool key Return
# A second in which it must not move.
sleep 1
[ "$(rows "$work/p.csv")" = "$a" ] || fail "ENTER flew a step during the pause"
xdotool key Pause
wait_for 10 test "$(rows "$work/p.csv")" -gt "$a" || fail "the ENTER typed during the pause was not read after it"
stop_program

# --- fullscreen: the notice on the picture, in no file --------------------------------
rm -rf "$pics"
convert "$work/title.png" -filter point -resize 200% "png24:$work/title2.png"
capture_size=1280x960
keys=; start --scale 1 --pace 0 --fullscreen
shows "$work/title2.png" || fail "fullscreen at 1280x960 is not the title screen doubled"
xdotool key F12
wait_for 10 saved "$pics" .png || fail "F12 in fullscreen wrote nothing"
wait_for 10 test "$(capture "$work/notice.png" && compare -metric AE "$work/notice.png" "$work/title2.png" null: 2>&1)" != 0 ||
  fail "F12's notice does not show on the fullscreen picture"
[ "$(compare -metric AE "$(one "$pics" .png)" "$work/title.png" null: 2>&1)" = 0 ] || fail "F12's picture holds the notice"
# two seconds, then the picture alone again
shows "$work/title2.png" || fail "the notice stayed on the picture"
stop_program

# --- the software renderer and OpenGL, fullscreen --------------------------------------
# fullscreen picture with renderer $1 into $2
fullscreen_with() {
  SDL_RENDER_DRIVER=$1
  export SDL_RENDER_DRIVER
  keys=; start --scale 1 --pace 0 --fullscreen
  unset SDL_RENDER_DRIVER
  sleep 1
  wait_for 20 capture_root "$2" || fail "no capture with $1"
  stop_program
}
fullscreen_with software "$work/sw.png"
fullscreen_with opengl "$work/gl.png"
[ "$(compare -metric AE "$work/sw.png" "$work/title2.png" null: 2>&1)" = 0 ] ||
  fail "at a whole factor the software renderer's picture is not the screen doubled"
[ "$(compare -metric AE "$work/sw.png" "$work/gl.png" null: 2>&1)" = 0 ] ||
  fail "at a whole factor the software renderer and OpenGL differ"
stop_x
start_x 1920x1080
fullscreen_with software "$work/sw1080.png"
fullscreen_with opengl "$work/gl1080.png"
[ "$(compare -metric AE "$work/sw1080.png" "$work/gl1080.png" null: 2>&1)" = 0 ] ||
  fail "at 1920x1080 the software renderer and OpenGL differ"
# Sharp: close to the picture brought down from three times its size, far
# from it smoothed at its own size.
convert "$work/sw1080.png" -crop 1440x1080+240+0 +repage "png24:$work/area.png"
convert "$work/title.png" -filter point -resize 300% -filter Triangle -resize '1440x1080!' "png24:$work/sharp.png"
convert "$work/title.png" -filter Triangle -resize '1440x1080!' "png24:$work/soft.png"
sharp=$(compare -metric PSNR "$work/area.png" "$work/sharp.png" null: 2>&1 | sed 's/ .*//')
soft=$(compare -metric PSNR "$work/area.png" "$work/soft.png" null: 2>&1 | sed 's/ .*//')
awk -v a="$sharp" -v b="$soft" 'BEGIN { exit !(a + 0 > b + 3) }' ||
  fail "at 1920x1080 the picture is not sharp ($sharp dB to the sharp method, $soft dB to a smoothed one)"

finish "window saving"
