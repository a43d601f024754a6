#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder's library links only what its row of docs/architecture.md
# lets it include: a call planted in a folder's library to a folder outside
# that row must fail to link, naming the function; one inside it links.
# The planted libraries are targets of the build beside the program.
set -u
source=$(cd "$(dirname "$0")/.." && pwd)
. "$source/tests/lib/common.sh"
build=$(dirname "$1")
[ -f "$build/CMakeCache.txt" ] || { echo "no build folder beside $1"; exit 77; }

# planted file (tests/architecture_links/) | expected: links, or the function left undefined
while IFS='|' read -r planted expected; do
  if cmake --build "$build" --target "voile_plante_${planted}_lien" >"$work/log" 2>&1; then
    [ "$expected" = links ] || fail "$planted linked: a call outside its folder's row went unseen"
  elif [ "$expected" = links ]; then
    fail "$planted did not link: $(grep -m 3 -E 'error|undefined' "$work/log")"
  else
    grep -q "undefined reference to .$expected(" "$work/log" ||
      fail "$planted failed, but not on $expected: $(grep -m 3 -E 'error|undefined' "$work/log")"
  fi
done <<CASES
state_vers_app|Programme
state_vers_display|Lire_Action
screens_vers_app|Trajectoire
screens_vers_display|links
CASES

finish "layers' links"
