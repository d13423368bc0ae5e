#!/bin/sh
# The layering check on small trees: each case writes a few files, runs the check and
# compares its verdict and the line it names.
#   check-layering-test.sh CHECK_SCRIPT
set -eu

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# put TREE FILE LINE...: FILE in TREE holds the given lines.
put() {
    tree=$1 file=$2
    shift 2
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$@" >"$tree/$file"
}

# expect NAME WANTED_STATUS WANTED_TEXT: run the check on $work/NAME.
expect() {
    name=$1 wanted=$2 text=$3
    status=0
    sh "$check" "$work/$name" >"$work/$name.out" 2>&1 || status=$?
    if [ "$status" -ne "$wanted" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$work/$name.out"; }; then
        echo "FAIL $name: status $status, wanted $wanted with \"$text\"; it said:"
        sed 's/^/    /' "$work/$name.out"
        failures=$((failures + 1))
    fi
}

put "$work/clean" platform/core/A.h '#include "platform/core/B.h"' '#include <vector>'
put "$work/clean" platform/physics/P.cpp '#include "platform/core/A.h"' '#include "stb_image.h"'
put "$work/clean" level/L.cpp '#include "platform/physics/P.h"' '#include "toolkit/T.h"'
put "$work/clean" menus/M.cpp '#include "level/L.h"'
put "$work/clean" app/Main.cpp '#include "menus/M.h"' '#include "nlohmann/json.hpp"'
expect clean 0 ""

put "$work/engine-up" platform/core/A.cpp '#include "level/gameMgr.h"'
expect engine-up 1 'platform/core/A.cpp: includes game code: level/gameMgr.h'

put "$work/ads-up" ads/Ad.cpp '  #  include "app/GameSetup.h"'
expect ads-up 1 'ads/Ad.cpp: includes game code: app/GameSetup.h'

put "$work/toolkit-up" toolkit/T.h '#include "menus/SceneRefs.h"'
expect toolkit-up 1 'toolkit/T.h: includes game code: menus/SceneRefs.h'

put "$work/two-way" level/L.cpp '#include "menus/M.h"'
put "$work/two-way" menus/M.cpp '#include "level/L.h"'
expect two-way 1 'go round a circle'

put "$work/three-way" platform/core/A.h '#include "platform/scene/S.h"'
put "$work/three-way" platform/scene/S.h '#include "platform/ui/U.h"'
put "$work/three-way" platform/ui/U.h '#include "platform/core/A.h"'
expect three-way 1 'platform/scene'

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
