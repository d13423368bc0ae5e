#!/bin/sh
# Makes the README's pictures with the game itself: plays each script in
# tools/readme-screenshots/ in the window under a virtual X server and saves its PNG in
# docs/images/. Run from anywhere, after a build:
#   tools/readme-screenshots.sh [build/app/grapple-city]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
game=$(cd "$root" && realpath "${1:-build/app/grapple-city}")
out="$root/docs/images"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name, then the game's options for it
shoot() {
    name=$1
    shift
    rm -rf "$data/$name"
    (cd "$out" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --content "$root/content" --data-dir "$data/$name" --log "$data/$name.log" "$@" \
        --script "$here/readme-screenshots/$name.gcs" >/dev/null)
    echo "$out/$name.png: $(wc -c <"$out/$name.png") bytes"
}

shoot menu --scene menu
shoot garage --scene menu
shoot levels --scene menu
shoot rope --scene main
shoot fight --scene main --level 1
shoot checkpoint-run --scene main --level 2
shoot meeting-place --scene main --level 4
shoot last-stand --scene main --level 10
shoot rooftop --scene main
shoot street --scene main
