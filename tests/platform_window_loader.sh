#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's module: a module that cannot be run is refused with one line
# that names, for every place tried, the real reason; a module anywhere but
# the program's own place is never loaded.
set -u
prog=$1
. "$(dirname "$0")/lib/common.sh"
export LC_ALL=C
unset LANGUAGE
tmp=$work
command -v cc >/dev/null || { echo "no C compiler to build the modules"; exit 77; }
real="$(dirname "$prog")/voile-solaire-window.so"
[ -e "$real" ] || { echo "the window is linked in, no module"; exit 77; }
abi=$(sed -n 's/.*kWindowModuleAbi = \([0-9]*\);.*/\1/p' "$(dirname "$0")/../src/platform/window/loader.h")
cp "$prog" "$tmp/voile-solaire"
m="$tmp/voile-solaire-window.so"

# name | how the module beside the program is made | text its line must hold
while IFS='|' read -r name source expected; do
  rm -rf "$m"
  case $source in
    none) ;;
    bytes:*) printf '%s' "${source#bytes:}" >"$m" ;;
    empty) : >"$m" ;;
    random) head -c 65536 /dev/urandom >"$m" ;;
    directory) mkdir "$m" ;;
    truncated:*) head -c "${source#truncated:}" "$real" >"$m" ;;
    *) printf '%s\n' "$source" | sed "s/ABI/$abi/" > "$tmp/m.c"
       cc -shared -fPIC -o "$m" "$tmp/m.c" || exit 1 ;;
  esac
  "$tmp/voile-solaire" --keys esc >"$tmp/out" 2>"$tmp/err"
  rc=$?
  lines=$(wc -l <"$tmp/err")
  if [ $rc -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF "$m: $expected" "$tmp/err" ||
     ! grep -qF "lib/voile-solaire/voile-solaire-window.so" "$tmp/err" || [ -s "$tmp/out" ]; then
    fail "$name: status $rc, stderr: $(cat "$tmp/err")"
  fi
done <<'CASES'
missing|none|No such file or directory
corrupt|bytes:not a library|file too short (13 bytes) for a module
empty|empty|file too short (0 bytes) for a module
random bytes|random|not a module (invalid ELF header)
a directory|directory|Is a directory
truncated to 1 KiB|truncated:1024|file truncated (1024 bytes,
truncated to 16 KiB|truncated:16384|file truncated (16384 bytes,
truncated to 64 KiB|truncated:65536|file truncated (65536 bytes,
no version|int unrelated;|undefined symbol: voile_solaire_window_abi
other version|const int voile_solaire_window_abi = 999;|module version 999, the program needs
no window|const int voile_solaire_window_abi = ABI;|undefined symbol: voile_solaire_window
CASES

# Modules planted where a careless loader would look: the current folder's
# ../lib/voile-solaire/ and LD_LIBRARY_PATH. Their constructor leaves a mark.
mkdir -p "$tmp/cwd/here" "$tmp/cwd/lib/voile-solaire" "$tmp/ld"
printf '%s\n' '#include <stdio.h>' \
  "__attribute__((constructor)) static void mark(void) { FILE* f = fopen(\"$tmp/marker\", \"w\"); if (f) fclose(f); }" \
  "const int voile_solaire_window_abi = $abi;" >"$tmp/planted.c"
cc -shared -fPIC -o "$tmp/cwd/lib/voile-solaire/voile-solaire-window.so" "$tmp/planted.c" || exit 1
cp "$tmp/cwd/lib/voile-solaire/voile-solaire-window.so" "$tmp/ld/"
rm -rf "$m"
planted() {  # how: the run as it is, or with /proc hidden
  rm -f "$tmp/marker"
  (cd "$tmp/cwd/here" && LD_LIBRARY_PATH="$tmp/ld" $1 "$tmp/voile-solaire" --keys esc >"$tmp/out" 2>"$tmp/err")
  rc=$?
  [ $rc -eq 1 ] && [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "planted, $2: status $rc, stderr: $(cat "$tmp/err")"
  [ ! -e "$tmp/marker" ] || fail "planted, $2: a planted module was loaded"
  if grep -qF "$tmp/cwd" "$tmp/err" || grep -qF "$tmp/ld" "$tmp/err"; then fail "planted, $2: tried $(cat "$tmp/err")"; fi
}
planted "" "with /proc"
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && unshare --mount --propagation private true 2>/dev/null; then
  # a private mount namespace where /proc is an empty folder
  cat >"$tmp/hide.sh" <<'HIDE'
mount -t tmpfs none /proc || exit 99
exec "$@"
HIDE
  planted "unshare --mount --propagation private sh $tmp/hide.sh" "without /proc"
  grep -q "^voile-solaire: cannot open a window: /.*/voile-solaire/voile-solaire-window.so: No such file or directory$" "$tmp/err" ||
    [ -e "$(sed -n 's/.*: \(\/.*voile-solaire-window.so\): .*/\1/p' "$tmp/err")" ] ||
    fail "without /proc: not the installed place alone: $(cat "$tmp/err")"
else
  echo "note: not root or no unshare, the case without /proc is skipped"
fi
finish "every unusable module refused with its reason, none loaded from elsewhere"
