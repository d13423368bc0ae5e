#!/bin/sh
# Fails when the engine, the toolkit or the ads include game code, or when the includes
# between folders go round in a circle: either way one library could no longer be built,
# tested or reused without the ones above it.
#   tools/check-layering.sh [REPOSITORY_ROOT]
set -eu

cd "${1:-.}"
folders="platform toolkit ads level menus app"
edges=$(mktemp)
loops=$(mktemp)
trap 'rm -f "$edges" "$loops"' EXIT
status=0

# "FILE INCLUDED" for every quoted include of our own folders; a bare name is the file's own folder.
# shellcheck disable=SC2086
grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' \
    $folders 2>/dev/null |
    sed -E 's/^([^:]+):[^"]*"([^"]+)".*$/\1 \2/' |
    awk -v edges="$edges" -v ours="$folders" '
        BEGIN { n = split(ours, list, " "); for (i = 1; i <= n; ++i) own[list[i]] = 1 }
        function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
        function top(path) { sub(/\/.*$/, "", path); return path }
        {
            from = top($1); to = top($2)
            if (!(to in own)) next
            if ((from == "platform" || from == "toolkit" || from == "ads") &&
                (to == "level" || to == "menus" || to == "app")) {
                print $1 ": includes game code: " $2 > "/dev/stderr"
                bad = 1
            }
            if (folder($1) != folder($2)) print folder($1), folder($2) > edges
        }
        END { exit bad }' || status=1

if ! sort -u "$edges" | tsort >/dev/null 2>"$loops"; then
    echo "includes between folders go round a circle through:" >&2
    sed -n 's/^tsort: \([^:]*\)$/  \1/p' "$loops" >&2
    status=1
fi
exit $status
