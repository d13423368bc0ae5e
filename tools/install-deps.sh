#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -eu

PACKAGES="build-essential cmake pkg-config git
libbullet-dev libsdl2-dev libsdl2-mixer-dev nlohmann-json3-dev libstb-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libglm-dev
libsqlite3-dev libepoxy-dev libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth libgl1-mesa-dri
clang libclang-rt-14-dev clang-format
desktop-file-utils appstream"

missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
