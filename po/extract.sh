#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The English messages of the program's sources, as a gettext template:
# extract.sh SOURCE_ROOT OUTPUT.pot. The catalogue's test and the pot target
# both take them from here.
set -eu
root=$1
out=$2
cd "$root"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword=tr --keyword=trf:1 --keyword=A_Traduire \
    --add-comments=TRANSLATORS: --package-name=voile-solaire --msgid-bugs-address= \
    --no-location --sort-output -o "$out"
