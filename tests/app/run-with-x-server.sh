#!/bin/sh
# Runs a command under a virtual X server of its own at 1600 x 900 (larger than the game's
# 1280 x 720 window, so that fullscreen shows), without a sound device; exits 77 with one line
# saying why when no X server can start here. The server picks a free display itself and says
# which, so servers started side by side never race for one.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "skipped: Xvfb is not installed, so no X server can start"
    exit 77
fi
dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
display=""
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
    echo "skipped: Xvfb could not start an X server here: $(tail -n 1 "$dir/log")"
    exit 77
fi
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$@"
