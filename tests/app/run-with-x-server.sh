#!/bin/sh
# Runs a command under a virtual X server of its own at 1600 x 900 (larger than the game's
# 1280 x 720 window, so that fullscreen shows), without a sound device; exits 77 with one line
# saying why when no X server can start here. GC_X_SCREEN=WxH asks for another size, for windows
# larger than that. The server picks a free display itself and says which, so servers started
# side by side never race for one.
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
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "skipped: Xvfb is not installed, so no X server can start"
    exit 77
fi
dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
display=""
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
    echo "skipped: Xvfb could not start an X server here: $(tail -n 1 "$dir/log")"
    exit 77
fi
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$@"
