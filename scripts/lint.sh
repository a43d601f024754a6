#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The formatting and lint checks of `make lint`, and the rewrite of `make format`.
# Usage: scripts/lint.sh check|format [DIR]
# DIR (default: the tree) is checked as the tree is, with the tree's
# configuration: the lint test hands it a copy of a few files.
# The tree's own files are its tracked ones, so that builds and the test
# folder's npm packages are never looked at.
set -u
what=${1:?usage: scripts/lint.sh check|format [DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${2:-$root}" && pwd)
cd "$dir" || exit 2
eslint=$root/tests/web/node_modules/.bin/eslint

in_tree() { [ "$dir" = "$root" ] && git rev-parse --git-dir >/dev/null 2>&1; }
# find's names for the folders that exist, as git's pathspecs go down folders too.
found() {
  local where=() d
  for d in $1; do [ -d "$d" ] && where+=("$d"); done
  [ ${#where[@]} -gt 0 ] || return 0
  shift
  find "${where[@]}" -type f \( "$@" \) -not -path '*/node_modules/*' | sort
}
if in_tree; then
  mapfile -t cpp < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
  mapfile -t js < <(git ls-files -- 'web/page/*.js' 'web/*.mjs' 'tests/web/*.mjs')
else
  mapfile -t cpp < <(found "src tests bench tools" -name '*.cpp' -o -name '*.h')
  mapfile -t js < <(found "web tests/web" -path 'web/page/*.js' -o -name '*.mjs')
fi
python_dirs=()
for d in tools tests; do [ -d "$d" ] && python_dirs+=("$d"); done

need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "voile-solaire: $1 is missing (scripts/install-deps.sh test installs it)" >&2
  exit 2
}
need_eslint() {
  [ -x "$eslint" ] && return 0
  echo "voile-solaire: eslint is missing (make web-test-deps installs the test folder's npm packages)" >&2
  exit 2
}

status=0
case $what in
  check)
    if [ ${#cpp[@]} -gt 0 ]; then
      need clang-format
      clang-format --style="file:$root/.clang-format" --dry-run -Werror "${cpp[@]}" || status=1
    fi
    if [ ${#python_dirs[@]} -gt 0 ]; then
      need flake8
      flake8 --config "$root/.flake8" "${python_dirs[@]}" || status=1
    fi
    if [ ${#js[@]} -gt 0 ]; then
      need_eslint
      # A file the configuration does not cover is a warning: it fails too.
      "$eslint" --config "$root/eslint.config.mjs" --max-warnings 0 "${js[@]}" || status=1
    fi
    ;;
  format)
    if [ ${#cpp[@]} -gt 0 ]; then
      need clang-format
      clang-format --style="file:$root/.clang-format" -i "${cpp[@]}" || status=1
    fi
    # What the JavaScript linter can mend itself; the rest it reports.
    if [ ${#js[@]} -gt 0 ]; then
      need_eslint
      "$eslint" --config "$root/eslint.config.mjs" --fix "${js[@]}" || status=1
    fi
    ;;
  *)
    echo "usage: scripts/lint.sh check|format [DIR]" >&2
    exit 2
    ;;
esac
exit $status
