#!/bin/sh
# CTest's browser test: skipped, with one line, where Chromium or the browser build is absent.
#   run-browser-test.sh WEB_BUILD_DIR WORK_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
app="$1/app"
work=$2
if ! command -v chromium >/dev/null 2>&1 && [ -z "${CHROMIUM:-}" ]; then
    echo "browser test skipped: no chromium (tools/install-deps.sh --web installs it)"
    exit 77
fi
if [ ! -f "$app/grapple-city.wasm" ]; then
    echo "browser test skipped: no browser build in $app (tools/web/build.sh makes it)"
    exit 77
fi
# Its one package, installed once beside the build from the lock file.
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" 2>/dev/null; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --silent) ||
        { echo "browser test: cannot install playwright-core"; exit 1; }
fi
cp "$here/browser-test.mjs" "$work/"
exec node "$work/browser-test.mjs" "$app" "$work/browser.png"
