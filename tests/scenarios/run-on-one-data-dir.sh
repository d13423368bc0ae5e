#!/bin/sh
# Plays scenario scripts one after another, each a separate run of the game, on one data
# folder, so that what one run stores is what the next one finds.
#
#   run-on-one-data-dir.sh GRAPPLE_CITY CONTENT_DIR SCRIPT...
set -u

if [ "$#" -lt 3 ]; then
    echo "usage: run-on-one-data-dir.sh GRAPPLE_CITY CONTENT_DIR SCRIPT..." >&2
    exit 2
fi
exe=$1
content=$2
shift 2

data=$(mktemp -d "${TMPDIR:-/tmp}/gc-scenario-XXXXXX") || exit 2
trap 'rm -rf "$data"' EXIT
trap 'exit 2' INT TERM

for script in "$@"; do
    if ! "$exe" --headless --content "$content" --data-dir "$data" --script "$script"; then
        echo "run-on-one-data-dir: $script failed" >&2
        exit 1
    fi
done
exit 0
