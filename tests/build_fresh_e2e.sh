#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh clone on a machine without the test packages: `make build` and
# `make run` work, a configure that failed or was interrupted is started afresh
# by the next `make build`, plain configuring gives an optimised program
# without -Werror, and `make install` right after them installs a program
# and a plot tool that speak French, which `make uninstall` takes away again,
# after `make clean` too. The test packages are hidden in a private mount namespace,
# so this needs root; it builds the program once (a few minutes).
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
command -v git >/dev/null 2>&1 && git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "skip: not a git checkout"; exit 77; }
unshare -m --propagation private true 2>/dev/null || { echo "skip: no private mount namespace (needs root)"; exit 77; }

. "$src/tests/lib/common.sh"
git clone -q "$src" "$work/clone" || exit 1

# What the test packages installed: their own folders under tmpfs, their
# files in shared folders under /dev/null.
for p in libgtest-dev libgmock-dev googletest libbenchmark-dev libmpfr-dev; do
  dpkg -L "$p" 2>/dev/null
done | sort -u >"$work/files"
: >"$work/hide"
while read -r f; do
  case $f in
    /usr/include/gtest | /usr/include/gmock | /usr/include/benchmark | /usr/src/googletest | */cmake/GTest | */cmake/benchmark)
      echo "dir $f" >>"$work/hide" ;;
  esac
done <"$work/files"
sed -n 's/^dir //p' "$work/hide" >"$work/dirs"
while read -r f; do
  # a link may lead to a library the compiler itself runs on
  [ -f "$f" ] && [ ! -L "$f" ] || continue
  inside=no
  while read -r d; do
    case $f in "$d"/*) inside=yes ;; esac
  done <"$work/dirs"
  [ "$inside" = no ] && echo "file $f" >>"$work/hide"
done <"$work/files"

cat >"$work/inside.sh" <<'EOS'
set -u
work=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
while read -r kind path; do
  if [ "$kind" = dir ]; then mount -t tmpfs none "$path"; else mount --bind /dev/null "$path"; fi || exit 1
done <"$work/hide"
[ -e /usr/include/gtest/gtest.h ] && { echo "FAIL: GoogleTest is still visible"; exit 1; }
cd "$work/clone"

# Tests asked for, without their packages: the configure fails...
make build CMAKE_FLAGS=-DVS_TESTS=ON >"$work/failed.log" 2>&1 && fail "configuring with the tests required did not fail"
grep -q 'GTest' "$work/failed.log" || { fail "the failed configure does not say why:"; tail -n 5 "$work/failed.log"; }

# ... and another is interrupted part way, with a setting it leaves behind.
printf 'file(WRITE "%s/started" "")\nexecute_process(COMMAND sleep 60)\n' "$work" >"$work/hang.cmake"
setsid make build CMAKE_FLAGS="-DCMAKE_PROJECT_INCLUDE=$work/hang.cmake" >"$work/hung.log" 2>&1 &
hung=$!
for _ in $(seq 600); do [ -e "$work/started" ] && break; sleep 0.1; done
[ -e "$work/started" ] || fail "the configure to interrupt never started"
# as Ctrl+C does: the whole process group (the shell's own kill may not take a group)
env kill -INT -- "-$hung" || fail "could not interrupt the configure"
wait "$hung" 2>/dev/null
[ -e build/.configured ] && fail "the interrupted configure was taken as done"

# The next plain runs configure afresh and build the program alone.
make build JOBS=2 >"$work/build.log" 2>&1 || { fail "make build failed:"; tail -n 20 "$work/build.log"; }
grep -q 'hang.cmake' build/CMakeCache.txt 2>/dev/null && fail "the interrupted configure's setting survived"
make run ARGS='--headless --keys intro --screenshot shot.png' >"$work/run.log" 2>&1 || { fail "make run failed:"; tail -n 5 "$work/run.log"; }
[ -s shot.png ] || fail "make run did not run the program"
[ -e build/voile_tests ] && fail "the tests were built without their packages"

# Plain configuring: optimised, and a newer compiler's warnings do not stop it.
grep -q '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' build/CMakeCache.txt || fail "the build type is $(grep '^CMAKE_BUILD_TYPE' build/CMakeCache.txt)"
grep -q -- '-O2' build/compile_commands.json || fail "the program is not compiled with -O2"
grep -q -- '-Werror' build/compile_commands.json && fail "the program is compiled with -Werror"

# Installed into a prefix of its own with what make build left out.
prefix=$work/prefix
mkdir "$prefix"
empty() { left=$(cd "$prefix" && find . -mindepth 1); [ -z "$left" ] || fail "$1 leaves $(echo "$left" | tr '\n' ' ')"; }
make install PREFIX="$prefix" JOBS=2 >"$work/install.log" 2>&1 || { fail "make install after make build failed:"; tail -n 5 "$work/install.log"; }
for cmd in voile-solaire voile-solaire-plot; do
  en=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "$prefix/bin/$cmd" --help 2>&1)
  fr=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=fr_FR.UTF-8 "$prefix/bin/$cmd" --help 2>&1)
  [ -n "$en" ] && [ "$fr" != "$en" ] || fail "the installed $cmd --help is not in French"
done
make uninstall PREFIX="$prefix" >"$work/uninstall.log" 2>&1 || { fail "make uninstall failed:"; tail -n 5 "$work/uninstall.log"; }
empty "make uninstall"
make install PREFIX="$prefix" JOBS=2 >"$work/install.log" 2>&1 || fail "make install again failed"
make clean >/dev/null 2>&1 || fail "make clean failed"
make uninstall PREFIX="$prefix" >"$work/uninstall.log" 2>&1 || { fail "make uninstall after make clean failed:"; tail -n 5 "$work/uninstall.log"; }
empty "make uninstall after make clean"
exit "$failures"
EOS
unshare -m --propagation private sh "$work/inside.sh" "$work"
failures=$?

# The project's own test runs keep warnings as errors.
cmake -S "$work/clone" -B "$work/werror" -DVS_TESTS=OFF -DVS_WERROR=ON >/dev/null 2>&1 || fail "configuring with VS_WERROR=ON failed"
grep -q -- '-Werror' "$work/werror/compile_commands.json" 2>/dev/null || fail "VS_WERROR=ON does not add -Werror"

finish "fresh build"
