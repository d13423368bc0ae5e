#!/bin/sh
# Runs a command under a virtual X server of its own at 1600 x 900 (larger than the game's
# 1280 x 720 window, so that fullscreen shows), without a sound device; exits 77 with one line
# saying why when no X server can start here. GC_X_SCREEN=WxH asks for another size, for windows
# larger than that.
set -u
size=${GC_X_SCREEN:-1600x900}
case $size in
[0-9]*x[0-9]*) case $size in *[!0-9x]* | *x*x*) size=bad ;; esac ;;
*) size=bad ;;
esac
if [ "$size" = bad ]; then
    echo "GC_X_SCREEN expects WIDTHxHEIGHT, such as 2600x1500" >&2
    exit 2
fi
screen="-screen 0 ${size}x24"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed, so no X server can start"
    exit 77
fi
if ! xvfb-run -a -s "$screen" true >/dev/null 2>&1; then
    echo "skipped: xvfb-run could not start an X server here"
    exit 77
fi
exec xvfb-run -a -s "$screen" env SDL_AUDIODRIVER=dummy "$@"
