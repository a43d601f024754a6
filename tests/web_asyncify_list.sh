#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's list of the program's functions that never reach a key wait
# names functions that exist: after a rename, the old name would silently
# stop keeping the new function out of Asyncify's instrumentation.
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/tests/lib/common.sh"
while IFS= read -r entry; do
  [ -n "$entry" ] || continue
  # 'platform::encode_png*' -> encode_png; 'Options::*' -> Options
  name=$(printf '%s\n' "$entry" | sed -e 's/^(anonymous\.namespace):://' -e 's/^platform:://' \
                                       -e 's/::\*$//' -e 's/\*$//')
  if ! grep -rqE "(^|[^A-Za-z0-9_])(struct|class) $name\b|[A-Za-z0-9_&*>] $name[A-Za-z0-9_]*\(" \
       "$src/src" --include='*.cpp' --include='*.h'; then
    fail "web/asyncify-remove-program.txt: '$entry' names no function or class of the program"
  fi
done <"$src/web/asyncify-remove-program.txt"
finish "every entry names one of the program's functions"
