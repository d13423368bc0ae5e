#!/bin/sh
# The browser build in one command: installs what it needs, builds its libraries once, then the
# game into build-web/app (index.html, grapple-city.js, .wasm, .data), ready to be served.
#   tools/web/build.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build-web}
./tools/install-deps.sh --web
# emcc's JavaScript tools need Debian's acorn, which a node from elsewhere doesn't look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
sh tools/web/build-deps.sh "$build/deps"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DGC_WEB_DEPS="$PWD/$build/deps" >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "the browser game is in $build/app: serve that folder, e.g. python3 -m http.server -d $build/app"
