#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, only those missing.
# Usage: scripts/install-deps.sh [build|web|deb|test]
set -eu
what=${1:-test}
build_pkgs="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev libcli11-dev console-setup-linux"
# the messages' catalogues are compiled with msgfmt
build_pkgs="$build_pkgs gettext"
# the settings files (/etc/voile-solaire.conf, the user's) are read with inih
build_pkgs="$build_pkgs libinih-dev"
test_pkgs="python3 libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick libmpfr-dev libgmp-dev"
# the installed desktop entry, metainfo and manual pages are checked too
test_pkgs="$test_pkgs desktop-file-utils appstream man-db"
# the French messages are tested under a French locale
test_pkgs="$test_pkgs locales"
# The trace model's arbitrary precision; the flight plotter and its test
# (numpy comes with matplotlib; pillow writes the animation; gettext's msgfmt
# builds the plotter's French catalogue).
test_pkgs="$test_pkgs python3-mpmath python3-matplotlib python3-numpy python3-pil gettext"
# the flight sheet printed from the page is read back with pdftotext and pdfinfo
test_pkgs="$test_pkgs poppler-utils"
# The browser build; its tests drive the system's Chromium (npm brings
# playwright-core, and no browser).
web_pkgs="emscripten node-acorn nodejs"
web_test_pkgs="chromium"
# The Debian package (make deb) and its check; make test builds it too.
deb_pkgs="debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils"
pkgs=$build_pkgs
# sin/cos: clang for the checksum across compilers
test_pkgs="$test_pkgs clang libclang-rt-dev"
# make lint: the C++'s layout and the Python's checks (eslint comes from npm)
test_pkgs="$test_pkgs clang-format flake8"
[ "$what" = web ] && pkgs="$pkgs $web_pkgs"
[ "$what" = deb ] && pkgs="$pkgs $deb_pkgs"
[ "$what" = test ] && pkgs="$pkgs $test_pkgs $web_pkgs $web_test_pkgs $deb_pkgs"

missing=""
for p in $pkgs; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
# The page carries an npm package (web/package.json); some node packages
# bring their own npm, and conflict with Debian's.
if { [ "$what" = test ] || [ "$what" = web ]; } && ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi
# A French locale for the messages' test, generated once.
french_locale() {
  [ "$what" = test ] || return 0
  locale -a 2>/dev/null | grep -qix 'fr_FR.utf8' && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "voile-solaire: no fr_FR.UTF-8 locale; the messages' test falls back on C.UTF-8" >&2
    return 0
  fi
  localedef -i fr_FR -c -f UTF-8 -A /usr/share/locale/locale.alias fr_FR.UTF-8
}
if [ -z "$missing" ]; then
  french_locale
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "voile-solaire: missing packages:$missing" >&2
  echo "install them with:  sudo apt-get install -y$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
french_locale
