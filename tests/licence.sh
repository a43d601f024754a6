#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# One licence, GPL-3.0-or-later, said alike everywhere it is said: LICENSE
# holds its text, the metainfo, debian/copyright and --version (in English
# and in French) name it, and every tracked source file starts with its SPDX
# line (after a #! or a doctype line).
set -u
prog=$(realpath "$1")
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/tests/lib/common.sh"

if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s "$src/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
else
  grep -q 'Version 3, 29 June 2007' "$src/LICENSE" 2>/dev/null || fail "LICENSE is not the text of the GPL, version 3"
fi
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$src"/data/*.metainfo.xml ||
  fail "the metainfo names no project_license GPL-3.0-or-later"
# The stanza for the project's own files, and the licence it names given in full.
sed -n '/^Files: \*$/,/^$/p' "$src/debian/copyright" | grep -qx 'License: GPL-3+' ||
  fail "debian/copyright does not put the project's files under GPL-3+"
grep -q '^License: GPL-3+$' "$src/debian/copyright" && grep -q '/usr/share/common-licenses/GPL-3' "$src/debian/copyright" ||
  fail "debian/copyright does not give the GPL-3+ licence"
for lang in C fr_FR.UTF-8; do
  out=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=$lang "$prog" --version)
  echo "$out" | grep -q 'GPL-3.0-or-later' || fail "LANG=$lang --version does not name the licence: $out"
done

if ! { command -v git >/dev/null 2>&1 && git -C "$src" rev-parse --git-dir >/dev/null 2>&1; }; then
  echo "not a git checkout: the source files' SPDX lines are not checked"
  finish licence
  exit 0
fi
id='SPDX-License-Identifier: GPL-3.0-or-later'
git -C "$src" ls-files >"$work/files"
missing=
while IFS= read -r f; do
  case $f in
  .* | */.* | *.inc | *.pot) continue ;;  # tools' settings, generated files
  *.cpp | *.h | *.js | *.mjs | *.css | *.html | *.sh | *.py | *.cmake | *.po | CMakeLists.txt | */CMakeLists.txt | \
    Makefile | debian/rules) ;;
  *) [ "$(head -c 2 "$src/$f" 2>/dev/null)" = '#!' ] || continue ;;
  esac
  head -n 2 "$src/$f" | grep -q "$id" || missing="$missing $f"
done <"$work/files"
[ -z "$missing" ] || fail "no SPDX line at the top of:$missing"

finish licence
