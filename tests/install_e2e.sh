#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# `make install` (scripts/install.sh) into a scratch prefix: a stripped
# program with no large block of zeros in it, the icons at every size a
# desktop asks for and scalable, a desktop entry that names the program by
# its full path and an AppStream metainfo file that their validators accept,
# the manual pages in English and French, the README, the plot tool running
# from the prefix; then `make uninstall` leaves the prefix as it was.
set -u
prog=$(realpath "$1")
build=$(dirname "$prog")
source=$(cd "$(dirname "$0")/.." && pwd)
. "$source/tests/lib/common.sh"
# make install and make uninstall as the Makefile runs them (from BUILD, the
# build folder by default); each destination keeps its own record.
installer() {
  PREFIX=$2 DESTDIR= "$source/scripts/install.sh" "$1" "${3:-$build}" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; return 1; }
}

prefix=$work/p
mkdir "$prefix"
installer install "$prefix" || exit 1
share=$prefix/share

bin=$prefix/bin/voile-solaire
[ -x "$bin" ] || fail "no program installed"
readelf -S "$bin" | grep -q '\.debug_' && fail "the installed program keeps its debug information"
"$bin" --headless --keys "" || fail "the installed program does not run"
# The longest run of zero bytes: a blank picture held as a constant would be 300 KB.
zeros=$(od -An -v -tx1 -w4096 "$bin" | tr -s ' \n' '\n\n' | awk '$1=="00"{n++; if(n>m)m=n; next} {n=0} END{print m+0}')
[ "$zeros" -lt 65536 ] || fail "the program holds $zeros zero bytes in a row"
echo "installed program: $(wc -c <"$bin") bytes, longest run of zeros $zeros"

# The plot tool: its package beside it in share/, found from bin/ without the
# source tree, its French catalogue found too; no compiled modules left behind.
plot=$prefix/bin/voile-solaire-plot
[ -f "$share/voile-solaire/voile_solaire_plot/cli.py" ] || fail "the plot tool's package is not in share/voile-solaire"
(cd "$work" && "$bin" --headless --keys "intro right*48 enter right*4 enter*99" --trace vol.csv) ||
  fail "the installed program writes no trace"
if "$(sed -n '1s/^#!//p' "$plot")" -c "import numpy" 2>/dev/null; then
  (cd / && "$plot" --resume "$work/vol.csv") >"$work/resume.txt" 2>&1 || fail "the installed plot tool: $(cat "$work/resume.txt")"
  grep -q 'impact sur la Lune' "$work/resume.txt" || fail "the installed plot tool's summary: $(cat "$work/resume.txt")"
else
  echo "skip: the installed plot tool's summary (python3-numpy missing)"
fi
LANG=fr_FR.UTF-8 LANGUAGE= LC_ALL= "$plot" --help 2>&1 | grep -q '^utilisation' || fail "the installed plot tool does not speak French"
[ -z "$(find "$share/voile-solaire" -name '__pycache__')" ] || fail "running the plot tool left __pycache__ in $share/voile-solaire"

# PNG width and height from the header.
png_size() { od -An -j16 -N8 -tu1 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for s in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${s}x${s}/apps/voile-solaire.png
  if [ -f "$icon" ]; then
    [ "$(png_size "$icon")" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $(png_size "$icon")"
  else
    fail "no ${s}x${s} icon"
  fi
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/voile-solaire.svg" 2>/dev/null || fail "no scalable icon"

desktop=$(ls "$share"/applications/*.desktop 2>/dev/null | head -n 1)
if [ -n "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
  # One main category: with two, some menus list the program twice.
  mains=$(sed -n 's/^Categories=//p' "$desktop" | tr ';' '\n' |
    grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility')
  [ "$mains" = 1 ] || fail "the desktop entry has $mains main categories"
  grep -qx 'Icon=voile-solaire' "$desktop" || fail "the desktop entry names another icon"
  # Outside /usr and /usr/local a menu does not find the program on its PATH.
  grep -qx "Exec=$bin" "$desktop" || fail "the desktop entry starts $(grep '^Exec=' "$desktop"), not $bin"
else
  fail "no desktop entry"
fi

metainfo=$(ls "$share"/metainfo/*.metainfo.xml 2>/dev/null | head -n 1)
if [ -n "$metainfo" ]; then
  # With the network: every address it names must answer (and with no
  # network, any address fails, so none is named that cannot be checked).
  appstreamcli validate "$metainfo" || fail "appstreamcli refuses $metainfo"
  grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
else
  fail "no metainfo"
fi

# Each page renders without a warning and gives what it must: every option
# the program's --help lists, and the sections a user looks for.
options=$("$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help lists no option"
for page in man/man6/voile-solaire.6 man/fr/man6/voile-solaire.6 man/man1/voile-solaire-plot.1 man/fr/man1/voile-solaire-plot.1; do
  if [ -f "$share/$page" ]; then
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/$page" 2>&1 >/dev/null)
    [ -z "$out" ] || fail "$page: $out"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$share/$page" 2>/dev/null >"$work/page.txt"
    case $page in
    */voile-solaire.6)
      for o in $options; do grep -q -- "$o" "$work/page.txt" || fail "$page leaves out $o"; done
      # exit statuses 0 to 3, the trace's columns, the key-script tokens, the keys
      for s in 0 1 2 3; do grep -qE "^ {7}$s( |$)" "$work/page.txt" || fail "$page leaves out exit status $s"; done
      for c in flight step Temps X_Voile Y_Voile Vx_Voile Vy_Voile V_Voile dt K_rapide Nb_Orbites Theta automat \
        statut_petit_cadre DTer DLun; do
        grep -qw "$c" "$work/page.txt" || fail "$page leaves out the trace column $c"
      done
      for t in '+key\|+touche' 'idle\*N' '#N' 'key\*N\|touche\*N' pgdn f12 Alt+En F12 Ctrl+F11 Pause; do
        grep -q "$t" "$work/page.txt" || fail "$page leaves out $t"
      done ;;
    *) grep -q -- '--resume' "$work/page.txt" || fail "$page does not render" ;;
    esac
  else
    fail "no $page"
  fi
done
for page in man/fr/man6/voile-solaire.6 man/fr/man1/voile-solaire-plot.1; do
  grep -q '^\.SH NOM' "$share/$page" 2>/dev/null || fail "$page is not in French"
done
[ -f "$share/doc/voile-solaire/README.md" ] || fail "no README"
cmp -s "$share/doc/voile-solaire/voile-solaire.conf" "$source/data/voile-solaire.conf" 2>/dev/null ||
  fail "the commented settings file is not in share/doc/voile-solaire"
[ -f "$share/doc/voile-solaire/docs/ecran-vol.png" ] || fail "the README's pictures are not installed"

# French at a prefix the build was not configured for: the catalogues are
# found from the program's own folder.
for cmd in voile-solaire voile-solaire-plot; do
  en=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "$prefix/bin/$cmd" --help 2>&1)
  fr=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=fr_FR.UTF-8 "$prefix/bin/$cmd" --help 2>&1)
  [ -n "$en" ] && [ "$fr" != "$en" ] || fail "$cmd --help is not in French once installed in $prefix"
done

# Uninstall, as after make clean: every file and folder gone, the prefix left empty.
installer uninstall "$prefix" "$work/no-build" || fail "make uninstall without the build folder failed"
left=$(cd "$prefix" && find . -mindepth 1)
[ -z "$left" ] || fail "make uninstall leaves $(echo "$left" | tr '\n' ' ')"
installer uninstall "$prefix" >/dev/null && fail "a second uninstall finds something to remove"

# Into a prefix that has things of its own, installed twice: uninstall takes
# away what the installs made, folders included, and nothing else.
shared=$work/shared
mkdir -p "$shared/share/applications" "$shared/share/man/man6"
echo "[Desktop Entry]" >"$shared/share/applications/other.desktop"
before=$(cd "$shared" && find . | sort)
installer install "$shared" || fail "make install into a used prefix failed"
installer install "$shared" || fail "make install again failed"
installer uninstall "$shared" || fail "make uninstall from a used prefix failed"
after=$(cd "$shared" && find . | sort)
[ "$before" = "$after" ] || fail "make uninstall from a used prefix leaves: $(echo "$after" | tr '\n' ' ') (was: $(echo "$before" | tr '\n' ' '))"

finish install
