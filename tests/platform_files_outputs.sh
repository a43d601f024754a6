#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The files a user names, in and out: one table of whole-program cases, each
# with its command, the exit status, the one line on stderr and the state of
# every file afterwards. Run as root, then (the cases marked for it) as an
# unprivileged user; device nodes are copies made with mknod, never the
# system's own.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/lib/common.sh"
# the lines below are the English ones
export LC_ALL=C
unset LANGUAGE
full=
undo() {
  [ -n "$full" ] && umount "$full" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
}
at_exit=undo
chmod 755 "$work"
# the unprivileged user must be able to run it
mkdir "$work/bin" && cp "$prog" "$work/bin/" && chmod 755 "$work/bin" "$work/bin/voile-solaire"
P="$work/bin/voile-solaire"
export P

root=false
[ "$(id -u)" -eq 0 ] && root=true
user_run=
if $root; then
  if command -v setpriv >/dev/null 2>&1; then
    user_run="setpriv --reuid=65534 --regid=65534 --clear-groups"
  else
    echo "note: no setpriv, the unprivileged half is skipped"
  fi
  # A file system that is full: every write into it fails, creating does not.
  full="$work/full"
  mkdir "$full"
  if mount -t tmpfs -o size=64k,mode=1777 tmpfs "$full" 2>/dev/null; then
    dd if=/dev/zero of="$full/filler" bs=4096 2>/dev/null
    chmod 644 "$full/filler"
  else
    echo "note: cannot mount a tmpfs, the full-disk cases are skipped"
    rmdir "$full"
    full=
  fi
fi

K='enter*6'  # the presentation, the phasing, then the automatic phase to its end
export K
"$P" --headless --keys "$K" --trace "$work/ref.csv" --screenshot "$work/ref.png" || { echo "FAIL: the reference run failed"; exit 1; }

failures=0
ran=0
fail() { echo "FAIL [$name, $who_now]: $*"; failures=$((failures + 1)); }

# --- checks on the state of the case's folder --------------------------------
same() { [ "$(cat "$1" 2>/dev/null)" = "$2" ] || fail "$1 is '$(head -c 40 "$1" 2>/dev/null | tr -c '[:print:]' '?')', not '$2'"; }
complete_trace() { cmp -s "$1" "$work/ref.csv" || fail "$1 is not the complete trace"; }
png() {
  [ -f "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] &&
    [ "$(tail -c 8 "$1" | head -c 4)" = IEND ] || fail "$1 is not a complete PNG"
}
symlink() { [ -L "$1" ] && [ "$(readlink "$1")" = "$2" ] || fail "$1 is no longer a symlink to $2"; }
null_node() { [ -c "$1" ] && [ "$(stat -c %t,%T "$1")" = 1,3 ] || fail "$1 is no longer the device node"; }
fifo() { [ -p "$1" ] || fail "$1 is no longer a FIFO"; }
socket() { [ -S "$1" ] || fail "$1 is no longer a socket"; }
folder() { [ -d "$1" ] || fail "$1 is no longer a directory"; }
absent() { [ ! -e "$1" ] && [ ! -L "$1" ] || fail "$1 exists"; }

# --- the runner -------------------------------------------------------------
# case WHO NAME SETUP COMMAND STATUS STDERR AFTERWARDS
#   WHO: both (as root and as the user), root (root only), user (the user only)
#   SETUP and then COMMAND run as WHO in a fresh folder, with $P
#   the program; STDERR is the one line after "voile-solaire: " (a shell
#   pattern; empty: nothing); AFTERWARDS checks the folder.
run_one() {
  d="$work/case$ran"
  ran=$((ran + 1))
  mkdir "$d" && chmod 777 "$d"
  if [ "$who_now" = user ]; then
    (cd "$d" && $user_run sh -c "$setup") || { fail "setup failed"; return; }
  else
    (cd "$d" && sh -c "$setup") || { fail "setup failed"; return; }
  fi
  # bounded, so that an input read without end fails here instead of filling the machine
  limited="ulimit -v 2000000; $cmd"
  if [ "$who_now" = user ]; then
    (cd "$d" && timeout 120 $user_run sh -c "$limited") >"$d.out" 2>"$d.err"
  else
    (cd "$d" && timeout 120 sh -c "$limited") >"$d.out" 2>"$d.err"
  fi
  rc=$?
  [ "$rc" = "$status" ] || fail "status $rc, not $status; stderr: $(cat "$d.err")"
  if [ -z "$line" ]; then
    [ -s "$d.err" ] && fail "stderr is not empty: $(cat "$d.err")"
  else
    [ "$(wc -l <"$d.err")" -eq 1 ] || fail "stderr is not one line: $(head -c 300 "$d.err")"
    # shellcheck disable=SC2254
    case "$(cat "$d.err")" in
      "voile-solaire: "$line) ;;
      *) fail "stderr is '$(head -c 300 "$d.err")', not 'voile-solaire: $line'" ;;
    esac
  fi
  # here, not in a subshell, so that a failure counts
  cd "$d" && eval "$after"
  cd "$work" || exit 1
}
# exactly these names in the case's folder, hidden ones too: nothing stray
only() {
  want=$([ $# -eq 0 ] || printf '%s\n' "$@" | sort | tr '\n' ' ')
  got=$(ls -A . | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "the folder holds '$got', not '$want'"
}

case_() {
  who=$1 name=$2 setup=$3 cmd=$4 status=$5 line=$6 after=$7
  case "$who" in
    both | root)
      $root || [ "$who" = both ] || return 0
      who_now=$(id -un)
      run_one
      ;;
  esac
  case "$who" in
    both | user)
      if $root; then
        [ -n "$user_run" ] || return 0
        who_now=user
      elif [ "$who" = user ]; then
        who_now=$(id -un)
      else
        return 0
      fi
      run_one
      ;;
  esac
}
needs_full() { [ -n "$full" ]; }

H='$P --headless --keys "$K"'

# --- a refused run changes nothing ----------------------------------------------
case_ both "a refused run keeps every file" \
  'echo precious >t.csv; echo old >r.txt' \
  "$H --trace t.csv --screenshot s.png --shots sh --record /nonexistent/x" \
  2 "cannot write key record '/nonexistent/x': No such file or directory" \
  'same t.csv precious; same r.txt old; only t.csv r.txt'
case_ both "no display: nothing created, nothing truncated" \
  'echo precious >t.csv; echo old >r.txt' \
  'env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $P --keys enter --trace t.csv --record r.txt --screenshot s.png --shots sh' \
  1 "cannot open a window: *" \
  'same t.csv precious; same r.txt old; only t.csv r.txt'
case_ both "a bad key script after good outputs" \
  'echo precious >t.csv' \
  '$P --headless --keys "enter entr" --trace t.csv --shots a/b/c' \
  2 "bad key script: unknown key 'entr' (token 2, line 1, column 7)" \
  'same t.csv precious; only t.csv'

# --- what may be written -----------------------------------------------------------
case_ both "everything written, nested shots folder made" \
  '' \
  "$H --trace t.csv --record r.txt --screenshot s.png --shots a/b/c" \
  0 "" \
  'complete_trace t.csv; png s.png; png a/b/c/0001.png; same r.txt "$(printf "enter\nenter\nenter\nenter\nenter\nenter")"; only a r.txt s.png t.csv'
case_ both "a symlink is followed, its target replaced" \
  'echo precious >target.png; ln -s target.png l.png; echo x >tt.csv; ln -s tt.csv lt.csv' \
  "$H --screenshot l.png --trace lt.csv" \
  0 "" \
  'symlink l.png target.png; png target.png; symlink lt.csv tt.csv; complete_trace tt.csv; only l.png lt.csv target.png tt.csv'
case_ both "a dangling symlink: its target is created" \
  'ln -s new.png l.png' \
  "$H --screenshot l.png" \
  0 "" \
  'symlink l.png new.png; png new.png; only l.png new.png'
case_ both "the .png suffix in any case" \
  '' \
  "$H --screenshot S.PNG" \
  0 "" \
  'png S.PNG; only S.PNG'
case_ both "a name of 255 characters" \
  '' \
  "$H --screenshot $(printf '%0251d' 0).png" \
  0 "" \
  "png $(printf '%0251d' 0).png"
case_ both "a trace to standard output" \
  '' \
  "$H --trace - >t.csv" \
  0 "" \
  'complete_trace t.csv'

# --- what is refused before the run ------------------------------------------------
case_ both "a screenshot that is not a .png" \
  'echo precious >s.jpg' \
  "$H --screenshot s.jpg" \
  2 "the screenshot name 's.jpg' does not end in .png" \
  'same s.jpg precious'
case_ both "a name of 256 characters" \
  '' \
  "$H --screenshot $(printf '%0252d' 0).png" \
  2 "cannot write screenshot '0000000000000000000000000000000000000000*.png': File name too long" \
  'only'
case_ root "a device node as screenshot" \
  'mknod null.png c 1 3' \
  "$H --screenshot null.png" \
  2 "cannot write screenshot 'null.png': Not a regular file" \
  'null_node null.png; only null.png'
case_ root "a device node as trace: written in place" \
  'mknod null c 1 3' \
  "$H --trace null" \
  0 "" \
  'null_node null; only null'
case_ root "a device node behind a symlink, as record" \
  'mknod null c 1 3; ln -s null l' \
  "$H --record l" \
  0 "" \
  'null_node null; symlink l null; only l null'
case_ both "the system's /dev/null as a trace" \
  '' \
  "$H --trace /dev/null" \
  0 "" \
  'only'
case_ both "a FIFO" \
  'mkfifo f.png' \
  "$H --screenshot f.png" \
  2 "cannot write screenshot 'f.png': Not a regular file" \
  'fifo f.png; only f.png'
if command -v python3 >/dev/null 2>&1; then
  case_ both "a socket" \
    "python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\"s.csv\")'" \
    "$H --trace s.csv" \
    2 "cannot write trace 's.csv': Not a regular file" \
    'socket s.csv; only s.csv'
fi
case_ both "a name in /proc, as a trace" \
  '' \
  "$H --trace /proc/t.csv" \
  2 "cannot write trace '/proc/t.csv': No such file or directory" \
  'only'
case_ both "a name in /proc, as a screenshot" \
  '' \
  "$H --screenshot /proc/s.png" \
  2 "cannot write screenshot '/proc/s.png': No such file or directory" \
  'only'

# --- values that start with '-', messages on one line --------------------------------
case_ both "a value that starts with '-': a key, a file name" \
  '' \
  "$P --headless --keys '-*5 enter' --trace -x.csv --record -r.txt" \
  0 "" \
  'complete_trace ./-x.csv; same ./-r.txt "$(printf -- "-\n-\n-\n-\n-\nenter")"; only -r.txt -x.csv'
case_ both "a script of several lines after a '-' key" \
  '' \
  "$P --headless --keys \"\$(printf -- '-*7 ; c\\nenter*6\\nright')\" --trace t.csv" \
  0 "" \
  'only t.csv'
case_ both "an escape sequence in a script is shown escaped" \
  '' \
  "$P --headless --keys \"\$(printf -- '-\\033[31mred')\"" \
  2 "bad key script: unknown key '-\\\\x1b\\[31mred' (token 1, line 1, column 1)" \
  'only'
case_ both "a newline in a number" \
  '' \
  "$H --pace \"\$(printf '1\\n2')\"" \
  2 "--pace takes a whole number from 0 to 100000, not '1\\\\n2' (see --help)" \
  'only'
case_ both "a newline in a stray argument" \
  '' \
  "$H \"\$(printf 'a\\nb')\"" \
  2 "unexpected argument 'a\\\\nb' (see --help)" \
  'only'
case_ both "the help to a full standard output" \
  '' \
  '$P --help >/dev/full' \
  3 "cannot write to standard output: No space left on device" \
  'only'

# --- written in place: whatever opens for writing, the Unix ways -------------------
case_ both "a trace to /dev/stdout, a file" \
  '' \
  "$H --trace /dev/stdout >t.csv" \
  0 "" \
  'complete_trace t.csv; only t.csv'
case_ both "a trace to /dev/stdout, a pipe" \
  '' \
  "$H --trace /dev/stdout | cat >t.csv" \
  0 "" \
  'complete_trace t.csv; only t.csv'
case_ both "a record to /dev/stdout appends to what is there" \
  'echo first >r.txt' \
  "$H --record /dev/stdout >>r.txt" \
  0 "" \
  'same r.txt "$(printf "first\nenter\nenter\nenter\nenter\nenter\nenter")"'
case_ both "a trace to /dev/stderr" \
  '' \
  "$H --trace /dev/stderr 2>t.csv" \
  0 "" \
  'complete_trace t.csv; only t.csv'
case_ both "a trace to /dev/fd/N" \
  '' \
  "$H --trace /dev/fd/7 7>t.csv" \
  0 "" \
  'complete_trace t.csv; only t.csv'

# --- a descriptor's name is that descriptor, used as it was opened ---------------
# Standard output here is the case's .out file, which root opened: the user
# could not open it by its path.
for name in /dev/stdout /proc/self/fd/1 /dev/fd/7; do
  case_ both "$name, opened by root" \
    '' \
    "exec 7>&1; $H --trace $name" \
    0 "" \
    'complete_trace "$d.out"; only'
done
case_ root "a key file on /dev/stdin that only root may open" \
  'printf "enter*6" >k; chmod 600 k' \
  "$user_run $P --headless --keys-file /dev/stdin --trace /dev/stdout <k >t.csv" \
  0 "" \
  'complete_trace t.csv; only k t.csv'
case_ both "/dev/stdout closed at the start, as -" \
  '' \
  "$H --trace /dev/stdout >&-" \
  2 "cannot write trace '/dev/stdout': it was closed when the program started" \
  'only'
case_ both "/dev/fd/N not open" \
  '' \
  "$H --trace /dev/fd/9" \
  2 "cannot write trace '/dev/fd/9': No such file or directory" \
  'only'
case_ both "a descriptor open for reading only" \
  'echo precious >in' \
  "$H --trace /dev/stdin <in" \
  2 "cannot write trace '/dev/stdin': it is open for reading only" \
  'same in precious; only in'
case_ both "standard input closed at the start, as a key file" \
  '' \
  "$P --headless --keys-file - --trace t.csv <&-" \
  2 "cannot read key file standard input: it was closed when the program started" \
  'only'
case_ both "/dev/stdin closed at the start, as a key file" \
  '' \
  "$P --headless --keys-file /dev/stdin <&-" \
  2 "cannot read key file '/dev/stdin': it was closed when the program started" \
  'only'
if command -v python3 >/dev/null 2>&1; then
  # what a service manager hands over: a socket, written as it is
  case_ both "standard output a socket, by its name" \
    '' \
    "python3 -c 'import socket, subprocess, sys
a, b = socket.socketpair()
p = subprocess.Popen(sys.argv[1:], stdout=a)
a.close()
out = b\"\"
while True:
    c = b.recv(65536)
    if not c:
        break
    out += c
open(\"t.csv\", \"wb\").write(out)
sys.exit(p.wait())' \$P --headless --keys \"\$K\" --trace /dev/stdout" \
    0 "" \
    'complete_trace t.csv; only t.csv'
fi

# --- a signal while a FIFO waits for its other end: status 0, nothing more -------
# (sent once the program waits there, so that it meets the wait)
waiting='i=0; while [ "$(cat /proc/$!/wchan 2>/dev/null)" != wait_for_partner ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done'
for signal in INT TERM; do
  case_ both "SIG$signal while a trace FIFO waits for its reader" \
    'mkfifo f; echo old >r.txt' \
    "$H --trace f --record r.txt --screenshot s.png & $waiting; kill -$signal \$!; wait \$!" \
    0 "" \
    'fifo f; same r.txt old; only f r.txt'
  case_ both "SIG$signal while a key-file FIFO waits for its writer" \
    'mkfifo k; echo old >t.csv' \
    "$P --headless --keys-file k --trace t.csv & $waiting; kill -$signal \$!; wait \$!" \
    0 "" \
    'fifo k; same t.csv old; only k t.csv'
done
if command -v bash >/dev/null 2>&1; then
  case_ both "a trace through process substitution" \
    '' \
    "bash -c '$H --trace >(cat >t.csv); wait \$!'" \
    0 "" \
    'complete_trace t.csv; only t.csv'
fi
case_ both "a FIFO with a reader" \
  'mkfifo f' \
  "cat f >t.csv & $H --trace f; s=\$?; wait; exit \$s" \
  0 "" \
  'fifo f; complete_trace t.csv; only f t.csv'
case_ both "a trace to /dev/full" \
  '' \
  "$H --trace /dev/full --screenshot s.png" \
  3 "cannot write trace '/dev/full': No space left on device" \
  'png s.png; only s.png'
case_ both "a directory as a trace" \
  'mkdir d' \
  "$H --trace d" \
  2 "cannot write trace 'd': Is a directory" \
  'folder d; only d'
case_ both "/dev/stdout as a screenshot's folder" \
  '' \
  "$H --screenshot /dev/stdout/s.png" \
  2 "cannot write screenshot '/dev/stdout/s.png': Not a directory" \
  'only'

# --- one file, one output ------------------------------------------------------------
case_ both "a trace over the first shot" \
  'mkdir d' \
  "$H --shots d --trace d/0001.png" \
  2 "--trace and --shots name the same file 'd/0001.png'" \
  'only d; [ -z "$(ls -A d)" ] || fail "d holds $(ls -A d)"'
case_ both "a record over a later shot, through a doubled slash" \
  'mkdir d' \
  "$H --shots d// --record d/0003.png" \
  2 "--record and --shots name the same file 'd/0003.png'" \
  'only d'
case_ both "a screenshot over the first shot, the folder named with ./" \
  'mkdir d' \
  "$H --shots ./d/ --screenshot d/0001.png" \
  2 "--screenshot and --shots name the same file 'd/0001.png'" \
  'only d'
case_ both "a shot already there, a link to the trace" \
  'mkdir d; echo precious >t.csv; ln -s ../t.csv d/0002.png' \
  "$H --shots d --trace t.csv" \
  2 "--trace and --shots name the same file 't.csv'" \
  'same t.csv precious; symlink d/0002.png ../t.csv'
case_ both "a trace beside the shots, not one of their names" \
  'mkdir d' \
  "$H --shots d --trace d/00001.csv" \
  0 "" \
  'complete_trace d/00001.csv; png d/0001.png'
case_ both "standard output and a path to the same file" \
  '' \
  "$H --trace out.csv --record - >out.csv" \
  2 "--trace and --record name the same file 'out.csv'" \
  'same out.csv ""'
case_ both "/dev/stdout and -" \
  '' \
  "$H --trace /dev/stdout --record - >out" \
  2 "--trace and --record name the same file '/dev/stdout'" \
  'same out ""'
case_ both "two outputs on /dev/null" \
  '' \
  "$H --trace /dev/null --record /dev/null" \
  0 "" \
  'only'

# --- standard descriptors closed at the start --------------------------------------
case_ both "standard output closed, a record to it" \
  '' \
  "$H --trace t.csv --record - >&-" \
  2 "cannot write key record to standard output: it was closed when the program started" \
  'only'
case_ both "standard output closed: the trace keeps its number away" \
  '' \
  "$H --trace t.csv >&-" \
  0 "" \
  'complete_trace t.csv; only t.csv'
case_ both "standard input closed" \
  '' \
  "$H --trace t.csv --record r.txt <&-" \
  0 "" \
  'complete_trace t.csv; only r.txt t.csv'
case_ both "standard error closed, a failure told nowhere" \
  '' \
  "$H --trace t.csv --record /dev/full 2>&-" \
  3 "" \
  'complete_trace t.csv; only t.csv'
if needs_full; then
  case_ root "standard error closed, shots on a full disk: the trace intact" \
    "ln -s '$full' full" \
    "$H --trace t.csv --shots full/sh 2>&-" \
    3 "" \
    'complete_trace t.csv; rm -rf full/sh'
fi

# --- the shots folder -----------------------------------------------------------------
case_ both "a shots folder with a trailing slash, made" \
  '' \
  "$H --shots new/" \
  0 "" \
  'png new/0001.png; only new'
case_ both "a shots folder with a doubled slash, made" \
  '' \
  "$H --shots a//b" \
  0 "" \
  'png a/b/0001.png; only a'
case_ both "an empty shots folder name" \
  '' \
  "$H --shots '' --trace t.csv" \
  2 "cannot write shots into '': the folder's name is empty" \
  'only'
case_ both "a directory as a shot's name" \
  'mkdir -p sh/0001.png' \
  "$H --shots sh --trace t.csv" \
  2 "cannot write shots into 'sh': '0001.png': Is a directory" \
  'folder sh/0001.png; only sh'
case_ both "a shot's name linked to /dev/null" \
  'mkdir sh; ln -s /dev/null sh/0002.png' \
  "$H --shots sh" \
  2 "cannot write shots into 'sh': '0002.png': Not a regular file" \
  'symlink sh/0002.png /dev/null; only sh'
case_ both "a shot's name linked to a regular file: replaced there" \
  'mkdir sh; echo old >kept.png; ln -s ../kept.png sh/0001.png' \
  "$H --shots sh" \
  0 "" \
  'symlink sh/0001.png ../kept.png; png kept.png'

case_ both "a shots folder from a longer run: its later shots go, nothing else" \
  'mkdir sh; for n in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do echo old >sh/$(printf %04d $n).png; done
   echo kept >outside.png; ln -s ../outside.png sh/0021.png; echo kept >sh/00022.png; echo kept >sh/0000.png; echo kept >sh/notes.txt' \
  "$H --shots sh" \
  0 "" \
  'for n in 1 2 3 4 5 6 7; do png sh/000$n.png; done; same outside.png kept; same sh/00022.png kept; same sh/0000.png kept
   cd sh && only 0000.png 0001.png 0002.png 0003.png 0004.png 0005.png 0006.png 0007.png 00022.png notes.txt'
case_ both "a directory" \
  'mkdir d.png' \
  "$H --screenshot d.png" \
  2 "cannot write screenshot 'd.png': Is a directory" \
  'folder d.png; only d.png'
case_ both "shots into a file" \
  'echo precious >f' \
  "$H --shots f" \
  2 "cannot write shots into 'f': Not a directory" \
  'same f precious; only f'
case_ user "a writable file in a read-only folder" \
  'mkdir ro; echo precious >ro/s.png; chmod 555 ro' \
  "$H --screenshot ro/s.png" \
  2 "cannot write screenshot 'ro/s.png': Permission denied (in its folder)" \
  'same ro/s.png precious; only ro'
case_ user "a trace is written in place: a read-only folder is no matter" \
  'mkdir ro; echo precious >ro/t.csv; chmod 555 ro' \
  "$H --trace ro/t.csv" \
  0 "" \
  'complete_trace ro/t.csv'
case_ user "a read-only file" \
  'echo precious >t.csv; chmod 444 t.csv' \
  "$H --trace t.csv" \
  2 "cannot write trace 't.csv': Permission denied" \
  'same t.csv precious; only t.csv'
case_ user "shots into a read-only folder" \
  'mkdir ro; chmod 555 ro' \
  "$H --shots ro/sh" \
  2 "cannot write shots into 'ro/sh': Permission denied" \
  'only ro'
case_ user "the system's /dev/null as a screenshot, not root" \
  '' \
  "$H --screenshot /dev/null" \
  2 "the screenshot name '/dev/null' does not end in .png" \
  'only'
case_ root "root may replace a file in a read-only folder" \
  'mkdir ro; echo precious >ro/s.png; chmod 555 ro' \
  "$H --screenshot ro/s.png" \
  0 "" \
  'png ro/s.png'

case_ both "two outputs into one file, through a symlink" \
  'echo precious >t.csv; ln -s t.csv l' \
  "$H --trace t.csv --record l" \
  2 "--trace and --record name the same file 'l'" \
  'same t.csv precious; symlink l t.csv; only l t.csv'
case_ both "two outputs to standard output" \
  '' \
  "$H --trace - --record -" \
  2 "--trace and --record cannot both write to standard output" \
  'only'

# --- planted links -----------------------------------------------------------------
# A sticky world-writable folder (as /tmp) where another user planted a link
# to a file in a folder only root may enter; and a folder another user owns.
if $root && [ -n "$user_run" ]; then
  other="setpriv --reuid=65533 --regid=65533 --clear-groups"
  plant='mkdir secret; echo precious >secret/f; chmod 700 secret; mkdir sticky; chmod 1777 sticky'
  case_ root "a link planted in a sticky folder, followed by root" \
    "$plant; $user_run ln -s ../secret/f sticky/l.csv; $user_run ln -s ../secret/f sticky/l.png" \
    "$H --trace sticky/l.csv" \
    2 "cannot write trace 'sticky/l.csv': the symlink '*/sticky/l.csv' is not followed: it is in a sticky world-writable folder and belongs to neither you nor the folder's owner" \
    'same secret/f precious'
  case_ root "a link planted in a sticky folder, as a screenshot" \
    "$plant; $user_run ln -s ../secret/f sticky/l.png" \
    "$H --screenshot sticky/l.png" \
    2 "cannot write screenshot 'sticky/l.png': the symlink '*/sticky/l.png' is not followed: it is in a sticky world-writable folder and belongs to neither you nor the folder's owner" \
    'same secret/f precious'
  case_ root "a link planted in a sticky folder, followed by another user" \
    "mkdir sticky; chmod 1777 sticky; echo precious >sticky/mine; chown 65534 sticky/mine; $other ln -s mine sticky/l.csv" \
    "$user_run $H --trace sticky/l.csv" \
    2 "cannot write trace 'sticky/l.csv': the symlink '*/sticky/l.csv' is not followed: it is in a sticky world-writable folder and belongs to neither you nor the folder's owner" \
    'same sticky/mine precious'
  case_ root "a link planted in a folder along the path" \
    "$plant; $user_run ln -s ../secret sticky/dir" \
    "$H --trace sticky/dir/f" \
    2 "cannot write trace 'sticky/dir/f': the symlink '*/sticky/dir' is not followed: it is in a sticky world-writable folder and belongs to neither you nor the folder's owner" \
    'same secret/f precious'
  case_ root "a link planted in another user's sticky shots folder" \
    "mkdir secret; echo precious >secret/0001.png; chmod 700 secret; mkdir theirs; chown 65534 theirs; chmod 1777 theirs; $other ln -s ../secret/0001.png theirs/0001.png" \
    "$H --shots theirs" \
    2 "cannot write shots into 'theirs': '0001.png': the symlink '*/theirs/0001.png' is not followed: it is in a sticky world-writable folder and belongs to neither you nor the folder's owner" \
    'same secret/0001.png precious'
  # Outside a sticky world-writable folder a link was made by someone who
  # could write there anyway: followed, as the kernel follows it.
  case_ root "another user's link in a folder not sticky is followed" \
    "mkdir secret; echo x >secret/0001.png; chmod 700 secret; mkdir theirs; chown 65534 theirs; chmod 777 theirs; $other ln -s ../secret/0001.png theirs/0001.png" \
    "$H --shots theirs" \
    0 "" \
    'png secret/0001.png; symlink theirs/0001.png ../secret/0001.png'
  # The administrator's link in a pupil's own folder, to a shared one.
  home='mkdir home share; chown 65534 home share; ln -s ../share home/Images; chown -h 0 home/Images'
  for option in "--trace home/Images/t.csv" "--screenshot home/Images/s.png" "--shots home/Images/sh" "--record home/Images/r.txt"; do
    case_ root "the administrator's link in a user's folder, $option" \
      "$home" \
      "$user_run $H $option" \
      0 "" \
      'symlink home/Images ../share; [ -n "$(ls -A share)" ] || fail "nothing written through the link"'
  done
  case_ root "the owner's own link in a sticky folder is followed" \
    "mkdir sticky; chmod 1777 sticky; echo x >t.csv; ln -s ../t.csv sticky/l.csv" \
    "$H --trace sticky/l.csv" \
    0 "" \
    'complete_trace t.csv; symlink sticky/l.csv ../t.csv'
  case_ root "a user's own link in a sticky folder is followed" \
    "mkdir sticky; chmod 1777 sticky; $user_run sh -c 'echo x >sticky/t.csv; ln -s t.csv sticky/l.csv'" \
    "$user_run $H --trace sticky/l.csv" \
    0 "" \
    'complete_trace sticky/t.csv'
  case_ root "the folder owner's link is followed by root" \
    "mkdir theirs; chown 65534 theirs; $user_run sh -c 'echo x >theirs/t.csv; ln -s t.csv theirs/l.csv'" \
    "$H --trace theirs/l.csv" \
    0 "" \
    'complete_trace theirs/t.csv'
fi

# --- outputs that fail late: status 3, the others complete -------------------------
case_ both "a trace to a full standard output" \
  '' \
  "$H --trace - --screenshot s.png --record r.txt >/dev/full" \
  3 "cannot write trace to standard output: No space left on device" \
  'png s.png; [ -s r.txt ] || fail "no record"; only r.txt s.png'
# as command-line tools do: the run ends at once, with no line; the status
# still says that an output is not complete
case_ both "a trace pipe whose reader went away" \
  '' \
  "{ $H --trace - --screenshot s.png; echo \$? >rc; } | head -3 >/dev/null; exit \$(cat rc)" \
  3 "" \
  'png s.png; cmp -s s.png "$work/ref.png" && fail "the run went on to its end"; only rc s.png'
if needs_full; then
  case_ both "a record on a full disk" \
    "ln -s '$full' full" \
    "$H --record full/r.txt --trace t.csv --screenshot s.png" \
    3 "cannot write key record 'full/r.txt': No space left on device" \
    'complete_trace t.csv; png s.png; rm -f full/r.txt; only full s.png t.csv'
  case_ both "a screenshot on a full disk" \
    "ln -s '$full' full" \
    "$H --screenshot full/s.png --trace t.csv" \
    3 "cannot write screenshot 'full/s.png': No space left on device" \
    'complete_trace t.csv; absent full/s.png; [ "$(ls -A full)" = filler ] || fail "stray files: $(ls -A full)"'
  case_ both "a trace on a full disk" \
    "ln -s '$full' full" \
    "$H --trace full/t.csv --screenshot s.png" \
    3 "cannot write trace 'full/t.csv': No space left on device" \
    'png s.png; rm -f full/t.csv; only full s.png'
  case_ root "shots on a full disk: told once" \
    "ln -s '$full' full" \
    "$H --shots full/sh --screenshot s.png" \
    3 "cannot write shot 'full/sh/0001.png': No space left on device" \
    'png s.png; [ -z "$(ls -A full/sh)" ] || fail "stray shots: $(ls -A full/sh)"; rm -rf full/sh'
fi

# --- key files ------------------------------------------------------------------
case_ both "a key file that is a directory" \
  'mkdir k' \
  "$P --headless --keys-file k --trace t.csv" \
  2 "cannot read key file 'k': Is a directory" \
  'only k'
case_ both "a key file that cannot be read" \
  '' \
  "$P --headless --keys-file /proc/self/mem" \
  2 "cannot read key file '/proc/self/mem': Input/output error" \
  'only'
case_ both "an endless key file" \
  '' \
  "$P --headless --keys-file /dev/zero" \
  2 "key file '/dev/zero' is larger than 64 MiB" \
  'only'
case_ both "an endless standard input" \
  '' \
  "yes enter | $P --headless --keys-file -" \
  2 "key file standard input is larger than 64 MiB" \
  'only'
case_ both "a token of 60 MB: the message quotes 60 characters" \
  'head -c 60000000 /dev/zero | tr "\000" x >big.keys' \
  "$P --headless --keys-file big.keys" \
  2 "bad key script: unknown key '$(printf '%060d' 0 | tr 0 x)…' (token 1, line 1, column 1)" \
  'rm big.keys; only'
case_ both "NUL and control bytes in a key file are shown escaped" \
  'printf "enter\n  en\000t\033r" >k' \
  "$P --headless --keys-file k" \
  2 "bad key script: unknown key 'en\\\\x00t\\\\x1br' (token 2, line 2, column 3)" \
  'only k'

echo "$ran case runs"
finish "outputs and key files"
