#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make lint`'s check, run on copies of a few of the tree's files in a
# folder of their own: each copy passes as the tree's configuration lays it
# out, then fails with one planted fault, named at its line.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
lint=$root/scripts/lint.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fails=0 ran=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# file | planted line | after which line (0: at the top) | what the check must say
cases=(
  "src/platform/sudden_end.cpp|int    planted( ){return 0 ;}|1|sudden_end.cpp:2:"
  "tests/model/arrondi.py|import os|0|F401 'os' imported but unused"
  "web/page/keys.js|nowhere_defined();|1|'nowhere_defined' is not defined"
)

for c in "${cases[@]}"; do
  IFS='|' read -r file line after expected <<<"$c"
  case $file in
    *.cpp) command -v clang-format >/dev/null || { echo "skip $file: no clang-format"; continue; } ;;
    *.py) command -v flake8 >/dev/null || { echo "skip $file: no flake8"; continue; } ;;
    *.js) [ -x "$root/tests/web/node_modules/.bin/eslint" ] || { echo "skip $file: no eslint (make web-test-deps)"; continue; } ;;
  esac
  [ -f "$root/$file" ] || { fail "$file is gone: choose another tracked file"; continue; }
  ran=$((ran + 1))
  copy=$work/$(basename "$file" | tr . _)
  mkdir -p "$copy/$(dirname "$file")"
  cp "$root/$file" "$copy/$file"
  # The tree may not be laid out yet; its configuration lays out the copy.
  "$lint" format "$copy" >/dev/null 2>&1
  if ! out=$("$lint" check "$copy" 2>&1); then
    fail "$file: the clean copy fails the check:"; echo "$out"; continue
  fi
  sed -i "${after}a\\
$line" "$copy/$file" 2>/dev/null || sed -i "1i\\
$line" "$copy/$file"
  [ "$after" = 0 ] && { sed -i '1d' "$copy/$file"; sed -i "1i\\
$line" "$copy/$file"; }
  if out=$("$lint" check "$copy" 2>&1); then
    fail "$file: the check passes with '$line' planted"
  elif ! grep -qF -- "$expected" <<<"$out"; then
    fail "$file: the check fails without saying '$expected':"; echo "$out"
  fi
done

[ "$ran" -gt 0 ] || { echo "no linter installed"; exit 77; }
[ "$fails" -eq 0 ] && echo "ok: $ran planted faults found"
[ "$fails" -eq 0 ]
