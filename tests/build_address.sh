#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# -DVS_ADRESSE_WEB: an address that would run off the closing screen (from
# x = 100 in 8-pixel cells, 67 characters fill the line) or break the C
# string it becomes is refused at configure time, naming the setting; one
# with the URL characters the shell and make treat specially reaches the C
# string as written.
set -u
source=$(cd "$(dirname "$0")/.." && pwd)
. "$source/tests/lib/common.sh"

a67=https://www.exemple-d-ecole.fr/$(printf '%036d' 0)
a68=${a67}0
# expected (ok or refused) | address
while IFS='|' read -r expected address; do
  rm -rf "$work/b"
  if cmake -S "$source" -B "$work/b" -DVS_TESTS=OFF "-DVS_ADRESSE_WEB=$address" >"$work/log" 2>&1; then
    got=ok
  else
    got=refused
    grep -q VS_ADRESSE_WEB "$work/log" || fail "'$address' refused without naming the setting: $(tail -n 5 "$work/log")"
  fi
  [ "$got" = "$expected" ] || fail "'$address' (${#address} characters): $got, expected $expected"
  if [ "$got" = ok ] && [ -f "$work/b/Makefile" ]; then
    make -C "$work/b" src/display/attentes.cpp.i >/dev/null 2>&1
    text=$(grep -o 'Adresse_Internet = "[^;]*' "$work/b/CMakeFiles/voile_display.dir/src/display/attentes.cpp.i" 2>/dev/null)
    [ "$text" = "Adresse_Internet = \"$address\"" ] || fail "'$address' reaches the program as: $text"
  fi
done <<CASES
ok|$a67
refused|$a68
ok|https://fr.wikipedia.org/w/index.php?t=V_s&x=(2)%20'a'*!@+~,-
refused|https://fr.wikipedia.org/wiki/Voile_solaire#Histoire
refused|https://x.fr/"a
refused|https://x.fr/\\a
refused|https://x.fr/a b
refused|https://x.fr/a;b
CASES

finish "address setting"
