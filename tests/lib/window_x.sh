# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests after common.sh: an X server of our own, the
# program started in a window and found, what the window shows read back.
# Needs $prog, the program.
xvfb_pid=
prog_pid=

# needs_tools TOOL...: without the X server or the key sender the test is
# skipped; without a tool the script names to read the screen, it fails.
needs_tools() {
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool missing"; exit 77; }
  done
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool missing"; exit 1; }
  done
}
# A home of its own, so that what the window saves (F12, Ctrl+S) lands in the
# scratch folder; and the notices in English, the messages' own text.
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR XDG_PICTURES_DIR LANGUAGE
export LC_ALL=C.UTF-8
# The server is waited for: one still going away when the next test starts
# its own could take that one's socket with it.
at_exit='stop_program; stop_x'

# start_x WIDTHxHEIGHT: Xvfb picks a free display itself and tells which, so
# concurrent runs never share a server; another one starting at the same
# moment may still win the race, so try again. Sets xvfb_pid and DISPLAY.
start_x() {
  display=
  for attempt in 1 2 3 4 5; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 20 display_told
    n=$(tr -dc 0-9 <"$work/display")
    [ -n "$n" ] && { display=":$n"; break; }
    stop_x
    # a pause that grows, to let the other server settle
    sleep "0.$attempt"
  done
  [ -n "$display" ] || { echo "FAIL: Xvfb would not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY="$display"
  # the number comes once the server listens; wait until it answers too (on
  # a loaded machine that can take seconds)
  wait_for 30 answers || { echo "FAIL: Xvfb on $DISPLAY does not answer"; cat "$work/xvfb.log"; exit 1; }
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
display_told() { [ -n "$(tr -dc 0-9 <"$work/display")" ] || gone "$xvfb_pid"; }

stop_x() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# start [OPTION...]: the program in a window, in the folder $dir (the scratch
# folder unless set), keys from the script $keys (none unless set) and then
# the real keyboard, its output to $prog_out (prog.out unless set) and
# prog.err; with bare set, the real keyboard alone and no --keys-file (which
# a locked machine refuses). Sets prog_pid and win.
start() {
  printf '%s' "${keys:-}" >"$work/keys"
  for attempt in 1 2; do
    (cd "${dir:-$work}" && if [ -n "${bare:-}" ]; then exec "$prog" "$@"; else exec "$prog" --keys-file "$work/keys" "$@"; fi) \
      >"${prog_out:-$work/prog.out}" 2>"$work/prog.err" &
    prog_pid=$!
    # On a loaded machine a fresh server has been seen to answer xdotool and
    # then refuse the program's first connection: once, and said, it is tried
    # again; a program that cannot connect to a server that answers fails.
    if [ "$attempt" = 1 ] && ! wait_for 30 window_or_gone; then break; fi
    if [ "$attempt" = 1 ] && gone "$prog_pid" && grep -q 'x11 not available' "$work/prog.err" && answers; then
      wait "$prog_pid" 2>/dev/null
      echo "note: the X server refused the program's first connection; started again"
      continue
    fi
    break
  done
  find_window
}
window_or_gone() { [ -n "$(xdotool search --onlyvisible --classname '^voile-solaire$' 2>/dev/null | head -n 1)" ] || gone "$prog_pid"; }

# Waits for the shown window of the program started as prog_pid and focuses
# it; sets win. By class: the title carries the pace.
find_window() {
  win=
  wait_for 30 window_shown
  [ -n "$win" ] || { echo "FAIL: no window appeared"; cat "$work/prog.err"; exit 1; }
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null
}
window_shown() {
  win=$(xdotool search --onlyvisible --classname '^voile-solaire$' 2>/dev/null | head -n 1)
  [ -n "$win" ] || gone "$prog_pid"
}

# Waits up to fifteen seconds for the program started as prog_pid to end; sets
# status ("timeout" when it had to be killed).
ended() {
  status=timeout
  if wait_for 15 gone "$prog_pid"; then
    wait "$prog_pid"
    status=$?
  else
    kill -KILL "$prog_pid" 2>/dev/null
    wait "$prog_pid" 2>/dev/null
  fi
  prog_pid=
}

# Ends the program started as prog_pid, if it still runs, as SIGTERM does.
stop_program() {
  [ -n "$prog_pid" ] || return 0
  kill -TERM "$prog_pid" 2>/dev/null
  wait "$prog_pid" 2>/dev/null
  prog_pid=
}

# --- what the window shows -------------------------------------------------
capture_window() {
  if command -v xwd >/dev/null 2>&1; then
    xwd -silent -id "$win" >"$work/shot.xwd" && convert "xwd:$work/shot.xwd" "png24:$1"
  else
    import -window "$win" "png24:$1"
  fi
}
capture_root() { xwd -silent -root >"$work/root.xwd" && convert "xwd:$work/root.xwd" "png24:$1"; }

# capture FILE: the window's top-left $capture_size, where the picture is.
capture_size=640x480
capture() {
  capture_window "$work/full.png" && convert "$work/full.png" -crop "$capture_size+0+0" +repage "png24:$1"
}

# shows PICTURE: waits until the window shows exactly PICTURE (it may take a
# few frames to get there); 0 when it did.
shows() {
  diff=unknown
  wait_for 20 shows_now "$1" && return 0
  echo "  window differs from $1 in $diff pixels"
  return 1
}
shows_now() {
  capture "$work/window.png" 2>/dev/null || return 1
  diff=$(compare -metric AE "$work/window.png" "$1" null: 2>&1)
  [ "$diff" = 0 ]
}

title() { xprop -id "$win" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# titled PATTERN: waits up to ten seconds for the title to match the shell
# pattern.
titled() {
  wait_for 10 title_is "$1" && return 0
  echo "  the title is '$(title)', not '$1'"
  return 1
}
title_is() {
  # shellcheck disable=SC2254
  case $(title) in $1) return 0 ;; esac
  return 1
}

# size_is WxH: the window's size, as the X server has it.
size_is() { [ "$(xwininfo -id "$win" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" = "$1" ]; }

# rows TRACE: the flight steps written so far.
rows() { echo $(($(wc -l <"$1") - 1)); }
# Waits until the trace in $1 has stopped growing: the flight is at a key wait.
settled() {
  last=-1
  for _ in $(seq 100); do
    now=$(rows "$1")
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.5
  done
  return 1
}
