#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing. With --web, also
# what the browser build needs: emscripten, Chromium for its test, and Debian's source line,
# from which its libraries are built.
set -eu

PACKAGES="build-essential cmake pkg-config git
libbullet-dev libsdl2-dev libsdl2-mixer-dev nlohmann-json3-dev libstb-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libglm-dev
libsqlite3-dev libepoxy-dev libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth libgl1-mesa-dri
clang libclang-rt-14-dev clang-format
desktop-file-utils appstream"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ "${1:-}" = "--web" ]; then
    PACKAGES="$PACKAGES emscripten chromium dpkg-dev tcl"
    # The source lines are the machine's own package lines, as deb-src.
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "adding the source packages of the machine's own archives to apt"
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                $SUDO tee /etc/apt/sources.list.d/debian-src.list >/dev/null
        fi
        $SUDO apt-get update -q
    fi
fi

missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
$SUDO apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
