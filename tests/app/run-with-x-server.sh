#!/bin/sh
# Runs a command under a virtual X server at 1280 x 720, without a sound device; exits 77
# (CTest's skip) with one line saying why when no X server can start here.
set -u
screen="-screen 0 1280x720x24"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed, so no X server can start"
    exit 77
fi
if ! xvfb-run -a -s "$screen" true >/dev/null 2>&1; then
    echo "skipped: xvfb-run could not start an X server here"
    exit 77
fi
exec xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=dummy "$@"
