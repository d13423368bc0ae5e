#!/bin/sh
# Plays one scenario script headless and checks the exit status it expects.
#
#   run-scenario.sh GRAPPLE_CITY CONTENT_DIR SCRIPT
#
# The script's leading comment lines may hold
#   # args: --scene main --level 4     more options, split at spaces
#   # exit: 1                          the exit status wanted (default 0)
#   # pictures: 2                      the pictures of house ads 0 and 1 are written first,
#                                      by the tool named in $GC_HOUSE_AD_PICTURES
# Every run gets a fresh, empty data folder.
set -u

if [ "$#" -ne 3 ]; then
    echo "usage: run-scenario.sh GRAPPLE_CITY CONTENT_DIR SCRIPT" >&2
    exit 2
fi
exe=$1
content=$2
script=$3

# The value of "# KEY:" among the comments before the first command.
header() {
    awk -v key="$1" '
        /^[ \t]*$/ { next }
        !/^#/ { exit }
        {
            line = $0
            if (sub("^#[ \t]*" key ":[ \t]*", "", line)) { print line; exit }
        }' "$script"
}

[ -r "$script" ] || { echo "run-scenario: cannot read $script" >&2; exit 2; }
args=$(header args)
want=$(header exit)
pictures=$(header pictures)
[ -n "$want" ] || want=0
case $want in
    *[!0-9]*) echo "run-scenario: $script: \"# exit: $want\" is not a number" >&2; exit 2 ;;
esac

data=$(mktemp -d "${TMPDIR:-/tmp}/gc-scenario-XXXXXX") || exit 2
trap 'rm -rf "$data"' EXIT
trap 'exit 2' INT TERM

if [ -n "$pictures" ]; then
    "${GC_HOUSE_AD_PICTURES:?run-scenario: the script wants pictures: set GC_HOUSE_AD_PICTURES}" \
        "$data" "$pictures" || exit 2
fi

set -f  # the args are split at spaces, never globbed
# shellcheck disable=SC2086
"$exe" --headless --content "$content" --data-dir "$data" $args --script "$script"
got=$?
set +f

if [ "$got" -ne "$want" ]; then
    echo "run-scenario: $script exited with $got, expected $want" >&2
    exit 1
fi
exit 0
