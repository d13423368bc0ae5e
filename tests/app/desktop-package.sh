#!/bin/sh
# Builds the Debian package from a built tree, checks what it holds and needs, and starts the
# program from the unpacked package, so the content must be found beside it.
#   desktop-package.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/grapple-city_*.deb)
fail() { echo "desktop package: $*"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/grapple-city \
         ./usr/share/grapple-city/content/scenes/menu.json \
         ./usr/share/grapple-city/content/scenes/main.json \
         ./usr/share/grapple-city/content/templates/Prefabs/CustomAd.json \
         ./usr/share/grapple-city/content/sounds/click.wav \
         ./usr/share/applications/org.grapplecity.GrappleCity.desktop \
         ./usr/share/icons/hicolor/256x256/apps/org.grapplecity.GrappleCity.png \
         ./usr/share/metainfo/org.grapplecity.GrappleCity.metainfo.xml; do
    echo "$contents" | grep -q " $f\$" || fail "missing $f"
done
# Only the game: no tests, benchmarks or tools.
extra=$(echo "$contents" | grep '/usr/bin/' | grep -v '/usr/bin/$' | grep -cv '/usr/bin/grapple-city$' || true)
[ "$extra" -eq 0 ] || fail "more than the game in /usr/bin"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libbullet libsdl2-2.0 libsdl2-mixer libsqlite3 libepoxy libjpeg62-turbo fonts-dejavu-core; do
    echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.grapplecity.GrappleCity.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic \
    "$work/root/usr/share/metainfo/org.grapplecity.GrappleCity.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "the AppStream metadata does not validate"; }

game="$work/root/usr/bin/grapple-city"
[ "$("$game" --version)" = "grapple-city $version" ] || fail "--version says $("$game" --version)"
printf 'frames 5\nexpect scene == "menu"
expect exists !startMenu.PlayButton == true\n' >"$work/menu.gcs"
"$game" --headless --data-dir "$work/data" --script "$work/menu.gcs" ||
    fail "the unpacked game did not start on its own content"
echo "desktop package: $(basename "$deb") holds the game, its content and its desktop files"
