#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make deb's package, built from a copy of the sources: lintian finds no error
# and no warning, the package holds what `cmake --install` installs and the
# settings file /etc/voile-solaire.conf as a conffile, and, as root,
# `apt-get install ./…deb` gives a program that runs headless and reads that
# file without a complaint, and `apt-get purge` takes away everything the
# install brought, that file included.
set -u
prog=$(realpath "$1")
build=$(dirname "$prog")
source=$(cd "$(dirname "$0")/.." && pwd)
for tool in dpkg-buildpackage dh lintian fakeroot; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool (make test installs the packaging tools)"; exit 77; }
done
. "$source/tests/lib/common.sh"
installed_here=""
at_exit='[ -z "$installed_here" ] || apt-get purge -y -qq -o DPkg::Lock::Timeout=300 voile-solaire >/dev/null 2>&1'

tree_state() { git -C "$source" status --porcelain --ignored=no 2>/dev/null; }
before_tree=$(tree_state)
deb=$(JOBS=4 "$source/scripts/make-deb.sh" "$work/deb" | tail -n 1) || { echo "FAIL: make deb"; exit 1; }
[ "$(tree_state)" = "$before_tree" ] || fail "building the package changed the source tree"
version=$(sed -n 's/^project(voile-solaire VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$(basename "$deb")" = "voile-solaire_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb" ] ||
  fail "the package is $(basename "$deb"), not of version $version"
echo "package: $(basename "$deb"), $(wc -c <"$deb") bytes"

lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
grep -E '^[EW]: ' "$work/lintian.txt" && fail "lintian has errors or warnings"

# Everything `cmake --install` installs is in the package (its manual pages
# and documentation compressed), and the package's own files besides.
DESTDIR=$work/staged cmake --install "$build" --prefix /usr >/dev/null 2>&1 || fail "cmake --install"
(cd "$work/staged" && find . ! -type d) | sed 's|^\.||; s|\.gz$||' | sort >"$work/cmake.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\.||; s|\.gz$||' |
  grep -v '^/usr/share/doc/voile-solaire/\(changelog\|copyright\)$' | grep -vx /etc/voile-solaire.conf |
  sort >"$work/deb.txt"
missing=$(comm -23 "$work/cmake.txt" "$work/deb.txt")
extra=$(comm -13 "$work/cmake.txt" "$work/deb.txt")
[ -z "$missing" ] || fail "the package leaves out: $missing"
[ -z "$extra" ] || fail "the package holds more than the install: $extra"
grep -qx /usr/lib/voile-solaire/voile-solaire-window.so "$work/deb.txt" || fail "no window module in /usr/lib/voile-solaire"
dpkg-deb -x "$deb" "$work/x"
cmp -s "$work/x/etc/voile-solaire.conf" "$source/data/voile-solaire.conf" || fail "no settings file /etc/voile-solaire.conf"
dpkg-deb -e "$deb" "$work/control"
grep -qx /etc/voile-solaire.conf "$work/control/conffiles" 2>/dev/null ||
  fail "/etc/voile-solaire.conf is not a conffile: $(cat "$work/control/conffiles" 2>/dev/null)"
grep -qx 'Exec=voile-solaire' "$work/x/usr/share/applications/"*.desktop || fail "the packaged desktop entry does not start voile-solaire from the PATH"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the dependencies are not computed: $(dpkg-deb -f "$deb" Depends)"

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "SKIP: install, run and purge (they need root and apt-get)"
elif dpkg-query -W -f='${Status}' voile-solaire 2>/dev/null | grep -q installed; then
  echo "SKIP: install, run and purge (voile-solaire is already installed on this system)"
else
  # What was there before, for each path the package holds.
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\.||; s|/$||' | grep . | while IFS= read -r p; do
    [ -e "$p" ] && echo "$p"
  done | sort >"$work/existing.txt"
  if apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1; then
    installed_here=1
    dpkg -L voile-solaire | sort >"$work/listed.txt"
    (cd "$work" && env -u VOILE_SOLAIRE_SYSTEM_CONF /usr/bin/voile-solaire --headless --keys esc --screenshot fin.png \
      2>"$work/run.err") || fail "the installed program does not run headless"
    [ -s "$work/run.err" ] && fail "the installed program, with its settings file, said: $(cat "$work/run.err")"
    [ -s "$work/fin.png" ] || fail "the installed program wrote no screenshot"
    # The program finds its module in /usr/lib/voile-solaire: with a video
    # driver that does not exist, the window fails in SDL, past the loading.
    out=$(cd "$work" && SDL_VIDEODRIVER=none-such timeout 60 /usr/bin/voile-solaire </dev/null 2>&1)
    case $out in
    *voile-solaire-window*) fail "the installed program does not load its window module: $out" ;;
    *none-such*) ;;
    *) fail "the installed program opened a window with no video driver: $out" ;;
    esac
    [ "$(man -w voile-solaire 2>/dev/null)" = /usr/share/man/man6/voile-solaire.6.gz ] || fail "man does not find voile-solaire(6)"
    if apt-get purge -y -qq -o DPkg::Lock::Timeout=300 voile-solaire >"$work/purge.log" 2>&1; then
      installed_here=""
      grep -vx '/\.' "$work/listed.txt" | while IFS= read -r p; do
        if [ -e "$p" ] || [ -L "$p" ]; then
          grep -qxF "$p" "$work/existing.txt" || echo "$p"
        fi
      done >"$work/left.txt"
      [ -s "$work/left.txt" ] && fail "the purge leaves $(tr '\n' ' ' <"$work/left.txt")"
      [ -e /etc/voile-solaire.conf ] && fail "the purge leaves /etc/voile-solaire.conf"
      dpkg-query -W voile-solaire >/dev/null 2>&1 && fail "dpkg still knows voile-solaire after the purge"
      ls /var/lib/dpkg/info/voile-solaire.* >/dev/null 2>&1 && fail "dpkg keeps files of voile-solaire after the purge"
    else
      fail "apt-get purge: $(cat "$work/purge.log")"
    fi
  else
    fail "apt-get install $deb: $(tail -n 5 "$work/apt.log")"
  fi
fi

finish "package"
