#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a copy of the sources, so that the working
# tree keeps no trace of the package build.
# Usage: scripts/make-deb.sh OUT   (leaves OUT/voile-solaire_VERSION_ARCH.deb)
set -eu
out=$1
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(voile-solaire VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$out/src/voile-solaire-$version
rm -rf "$out/src"
mkdir -p "$src"
# The files of the checkout, changes not yet committed included; the build
# folders and what git ignores stay out.
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$src"
else
  (cd "$here" && tar --exclude='./build' --exclude='./build-*' --exclude='./.git' -cf - .) | tar -xf - -C "$src"
fi
# JOBS=N compiles N at a time (default: one per processor).
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=${JOBS:-$(nproc)}}"
(cd "$src" && dpkg-buildpackage -b -us -uc --no-sign) >"$out/build.log" 2>&1 || {
  tail -n 40 "$out/build.log" >&2
  echo "make deb: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
deb=voile-solaire_${version}_$arch.deb
mv -f "$out/src/$deb" "$out/$deb"
echo "$out/$deb"
