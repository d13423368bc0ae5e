#!/bin/sh
# The window benchmark under Xvfb with Mesa's software OpenGL at 1280 x 720, silent.
#   bench/run-window-bench.sh build/bench/window_bench [benchmark options]
set -eu
exec xvfb-run -a -s "-screen 0 1280x720x24" \
    env SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$@"
