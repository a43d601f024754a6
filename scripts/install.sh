#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make install / make uninstall.
# Usage: scripts/install.sh install|uninstall BUILD   (PREFIX and DESTDIR from
# the environment; PREFIX defaults to the one BUILD was configured with, or
# CMake's own default once BUILD is gone)
#
# CMake's own manifest lists files only and is overwritten by every install,
# so each install keeps its own record: the files, and the folders that did
# not exist before it, so that uninstalling leaves the destination as it
# found it. The record lives in the destination, beside what it lists, so
# that it outlives the build folder (make clean) and is one per destination.
set -eu
what=$1
build=$2
prefix=${PREFIX:-}
if [ -z "$prefix" ]; then
  prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  [ -n "$prefix" ] || [ "$what" != uninstall ] || prefix=/usr/local
fi
[ -n "$prefix" ] || { echo "install: $build is not configured and PREFIX is not set" >&2; exit 2; }
case $prefix in /*) ;; *) prefix=$(pwd)/$prefix ;; esac
dest=${DESTDIR:-}$prefix
dest=${dest%/}
record_dir=$dest/share/voile-solaire
record=$record_dir/make-install.txt

case $what in
install)
  # What the install will write, by installing once into a scratch prefix.
  plan=$(mktemp -d)
  trap 'rm -rf "$plan"' EXIT
  DESTDIR= cmake --install "$build" --prefix "$plan/p" >/dev/null
  {
    # Folders made by an earlier install into the same place stay ours.
    [ -f "$record" ] && sed -n 's/^d //p' "$record"
    # The destination itself and whichever of its parents are missing.
    d=$dest
    while [ -n "$d" ] && [ ! -e "$d" ]; do echo "$d"; d=${d%/*}; done
    { (cd "$plan/p" && find . -mindepth 1 -type d) | sed 's|^\./||'; echo share; echo share/voile-solaire; } |
      while IFS= read -r rel; do
        [ -e "$dest/$rel" ] || echo "$dest/$rel"
      done
  } | sort -u >"$plan/dirs"
  # Files an earlier install put there too, in case this one no longer has them.
  { [ -f "$record" ] && grep '^f ' "$record"; (cd "$plan/p" && find . ! -type d) | sed "s|^\./|f $dest/|"; } |
    sort -u >"$plan/files"
  cmake --install "$build" --prefix "$prefix" --strip
  mkdir -p "$record_dir"
  # Deepest folders first, for removal.
  { cat "$plan/files"; sort -r "$plan/dirs" | sed 's/^/d /'; } >"$plan/record"
  cp "$plan/record" "$record"
  echo "-- Recorded for make uninstall: $record"
  ;;
uninstall)
  [ -f "$record" ] || { echo "uninstall: nothing installed into $dest by make install (no $record)" >&2; exit 2; }
  # The files, then the record, then the folders (its own among them): an
  # uninstall cut short can be run again.
  while IFS= read -r line; do
    path=${line#f }
    case $line in
    "f "*) if [ -e "$path" ] || [ -L "$path" ]; then echo "-- Removing: $path"; rm -f "$path"; fi ;;
    esac
  done <"$record"
  folders=$(sed -n 's/^d //p' "$record")
  rm -f "$record"
  printf '%s\n' "$folders" | while IFS= read -r path; do
    if [ -n "$path" ] && [ -d "$path" ]; then
      if rmdir "$path" 2>/dev/null; then echo "-- Removing: $path/"; else echo "-- Kept, not empty: $path/"; fi
    fi
  done
  ;;
*) echo "usage: $0 install|uninstall BUILD" >&2; exit 2 ;;
esac
