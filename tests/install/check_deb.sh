#!/usr/bin/env bash
# The .deb: makes it with CPack into a temporary folder and checks that it installs the game
# under /usr, names the libraries and the font it needs, and that the program it carries plays
# a match when unpacked anywhere.
#
#   check_deb.sh BUILD_DIR CPACK APP_ID
set -euo pipefail

build=$1 cpack=$2 app=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

(cd "$build" && "$cpack" -G DEB -B "$work/out" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work/out" -maxdepth 1 -name 'thumpyard_*.deb' | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb"; exit 1; }
pass "made $(basename "$deb")"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libsdl2-mixer libsdl2-2.0 libbox2d fonts-comfortaa; do
  if grep -q "$needed" <<< "$depends"; then pass "depends on $needed"; else fail "no dependency on $needed: $depends"; fi
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] && pass "in the games section" || fail "not in the games section"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for file in ./usr/bin/thumpyard ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/$app.png ./usr/share/thumpyard/assets/config/game.json; do
  if grep -qx "$file" <<< "$contents"; then pass "holds $file"; else fail "does not hold $file"; fi
done

dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
if report=$(cd "$work/elsewhere" && env -u THUMPYARD_ASSETS "$work/root/usr/bin/thumpyard" --headless --seconds 3 \
    --autostart --report --data-dir "$work/data") && grep -q '"top_panel": "Game"' <<< "$report"; then
  pass "the packed program plays a match"
else
  fail "the packed program did not play a match"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
