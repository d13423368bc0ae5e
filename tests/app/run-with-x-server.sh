#!/bin/sh
# Runs a command under a virtual X server of its own at 1600 x 900 (larger than the game's
# 1280 x 720 window, so that fullscreen shows), without a sound device; exits 77 with one line
# saying why when no X server can start here.
set -u
screen="-screen 0 1600x900x24"
# Cases run side by side: each looks for a free display from a number of its own, since two
# that start their search at the same one can both pick it and one fails to start.
first=$((100 + $$ % 800))
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed, so no X server can start"
    exit 77
fi
if ! xvfb-run -a -n "$first" -s "$screen" true >/dev/null 2>&1; then
    echo "skipped: xvfb-run could not start an X server here"
    exit 77
fi
exec xvfb-run -a -n "$first" -s "$screen" env SDL_AUDIODRIVER=dummy "$@"
