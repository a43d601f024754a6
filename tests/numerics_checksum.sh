#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sin, cos, atan2 and hypot give the same bits whatever builds them: the checksum program of
# tests/checksum, built with gcc and clang, at -O0, -O2 and -O3 -march=native,
# and under ASan+UBSan, must print the checksum of the correctly rounded results
# every time. The browser's compiler joins in when em++ and node are installed.
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The elementary functions' sources, as the builds list them.
numerics=$(sed -n '/^set(VS_NUMERICS_SRC/,/)/p' "$src/cmake/sources.cmake" | grep -o 'src/numerics/[a-z_0-9]*\.cpp')
[ -n "$numerics" ] || { echo "no VS_NUMERICS_SRC in cmake/sources.cmake" >&2; exit 1; }
files="$(printf "$src/%s " $numerics) $src/tests/checksum/sin_cos_checksum.cpp"
common="-std=c++20 -ffp-contract=off -fno-fast-math -Wall -Wextra -Werror -I$src/src -I$src/tests"
san="-fsanitize=address,undefined -fno-sanitize-recover=all"
status=0
run() {  # name compiler options... ; the built program runs with $runner
  local name=$1 cxx=$2
  shift 2
  if ! command -v "$cxx" >/dev/null; then
    echo "$name: $cxx missing" >&2
    status=1
    return
  fi
  # shellcheck disable=SC2086
  if ! "$cxx" $common "$@" $files -o "$tmp/$name" 2>"$tmp/$name.log"; then
    echo "$name: build failed" >&2
    cat "$tmp/$name.log" >&2
    status=1
    return
  fi
  local out
  out=$(${runner:-} "$tmp/$name")
  local rc=$?
  echo "$name: $out"
  [ $rc -eq 0 ] || { echo "$name: not the checksum of the correctly rounded results" >&2; status=1; }
}
run gcc-O0 g++ -O0
run gcc-O2 g++ -O2
run gcc-O3-native g++ -O3 -march=native
run gcc-san g++ -O1 $san
run clang-O0 clang++ -O0
run clang-O2 clang++ -O2
run clang-O3-native clang++ -O3 -march=native
run clang-san clang++ -O1 $san
if command -v em++ >/dev/null && command -v node >/dev/null; then
  # Debian's emscripten finds its acorn among Debian's node modules.
  export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
  runner=node run emscripten-O0.js em++ -O0 -sENVIRONMENT=node -sSINGLE_FILE=1
  runner=node run emscripten-O2.js em++ -O2 -sENVIRONMENT=node -sSINGLE_FILE=1
else
  echo "emscripten: em++ or node missing, browser build not compared"
fi
exit $status
