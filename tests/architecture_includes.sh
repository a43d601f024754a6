#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every #include under src/ against the two tables of docs/architecture.md:
# which folders a folder may include, and which folder alone sees a
# library's headers. Names each include the guide does not allow, with its
# file and line. The tables are read from the guide itself, so that the two
# cannot drift apart.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
guide="$root/docs/architecture.md"
cd "$root"

# (the program's path, which ctest passes, is not needed)
set -- $(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | LC_ALL=C sort)
LC_ALL=C awk -v guide="$guide" '
function cells(line, out,   n) { n = split(line, out, "|"); return n }
# The backticked words of a cell, space-separated.
function ticks(s,   r, t) {
  r = ""
  while (match(s, /`[^`]*`/)) {
    t = substr(s, RSTART + 1, RLENGTH - 2)
    r = r (r == "" ? "" : " ") t
    s = substr(s, RSTART + RLENGTH)
  }
  return r
}
function glob(p) { gsub(/\./, "\\.", p); gsub(/\*/, ".*", p); return "^" p "$" }
function fault(msg) { print FILENAME ":" FNR ": " msg; bad++ }
BEGIN {
  section = ""
  while ((getline line < guide) > 0) {
    if (line ~ /^## /) { section = line; continue }
    if (line ~ /^Libraries/) lib_seen = 1
    if (line !~ /^\|/) continue
    n = cells(line, c)
    if (section !~ /Who may include whom/ || lib_seen) continue
    folder = ticks(c[2])
    if (folder !~ /\/$/) continue
    rows++
    allowed[folder] = " " ticks(c[n - 1]) " "
    known[folder] = 1
  }
  close(guide)
  # the libraries table: the one after "Libraries"
  lib = 0
  while ((getline line < guide) > 0) {
    if (line ~ /^Libraries/) { lib = 1; continue }
    if (lib && line ~ /^## /) break
    if (!lib || line !~ /^\| `/) continue
    cells(line, c)
    h = ticks(c[2])
    libs++
    pat[libs] = glob(h); only[libs] = " " ticks(c[3]) " "
  }
  close(guide)
  if (rows < 5 || libs < 3) { print guide ": the include tables were not found"; exit 2 }
}
{
  file = FILENAME; sub(/^src\//, "", file)
  dir = file; sub(/[^\/]*$/, "", dir)
  if (FNR == 1 && !(dir in known)) {
    print FILENAME ": folder " dir " has no row in docs/architecture.md"; bad++; nextfile
  }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
  to = inc; sub(/[^\/]*$/, "", to)
  if (to == "") to = "(generated)"
  else if (!(to in known)) { fault("\"" inc "\": folder " to " is not in the guide"); next }
  if (index(allowed[dir], " " to " ") == 0) fault(dir " may not include " to " (\"" inc "\")")
  next
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  inc = $0; sub(/^[^<]*</, "", inc); sub(/>.*$/, "", inc)
  for (k = 1; k <= libs; k++)
    if (inc ~ pat[k] && index(only[k], " " dir " ") == 0)
      fault(dir " may not include <" inc ">: only" (only[k] == "  " ? " the tests do" : only[k]))
  next
}
END { if (bad) { print bad " include(s) the guide does not allow"; exit 1 } }
' "$@"
