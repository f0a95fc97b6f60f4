#!/usr/bin/env bash
# The installed game: installs the build into a temporary prefix and checks that every file is
# in its standard place, that the desktop entry and the AppStream metadata pass the desktop's
# own validators (when they are installed), and that the installed program plays a match
# from another folder with no environment to find its assets, reading the installed ones.
#
#   check_install.sh BUILD_DIR CMAKE APP_ID ICON_SIZE...
set -euo pipefail

build=$1 cmake=$2 app=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log"

for file in bin/thumpyard share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/thumpyard/assets/config/game.json share/thumpyard/assets/text/nickNames.txt; do
  if [ -f "$prefix/$file" ]; then pass "$file"; else fail "$file is not installed"; fi
done

# A PNG's width and height are the two big-endian words after its 16-byte signature and header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }
for size in "$@"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  if [ ! -f "$icon" ]; then fail "no ${size}px icon"; continue; fi
  drawn=$(png_size "$icon")
  if [ "$drawn" = "${size}x${size}" ]; then pass "${size}px icon"; else fail "the ${size}px icon is $drawn"; fi
done

grep -q "^Icon=$app$" "$prefix/share/applications/$app.desktop" && pass "the entry names the icon" || fail "the entry names another icon"
grep -q "^Exec=thumpyard" "$prefix/share/applications/$app.desktop" && pass "the entry starts the program" || fail "the entry starts something else"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$app.desktop" && pass "desktop-file-validate" || fail "desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" > "$work/appstream.log" 2>&1 \
    && pass "appstreamcli validate" || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi

# From a folder of its own, with no variable pointing anywhere.
mkdir "$work/elsewhere"
play() { (cd "$work/elsewhere" && env -u THUMPYARD_ASSETS "$prefix/bin/thumpyard" --headless --seed 4 --seconds 5 \
    --autostart --report --data-dir "$work/data" 2> "$work/err.txt"); }
if report=$(play) && grep -q '"top_panel": "Game"' <<< "$report" && grep -Eq '"player_alive_seconds": [1-9]' <<< "$report"; then
  pass "the installed program plays a match"
else
  cat "$work/err.txt"; fail "the installed program did not play a match"
fi

# Taking one installed file away breaks the installed program: it reads its own copy, not the
# source tree's.
rm "$prefix/share/thumpyard/assets/config/game.json"
if play > /dev/null; then
  fail "the installed program ran without its installed config"
elif grep -q "$prefix/share/thumpyard/assets/config" "$work/err.txt"; then
  pass "the installed program reads the installed assets"
else
  cat "$work/err.txt"; fail "the installed program failed for another reason"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
