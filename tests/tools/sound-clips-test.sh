#!/bin/sh
# The shipped clips are what tools/sound-clips makes, byte for byte, and two runs make the same
# bytes: the sounds can always be made again from source.
#   sound-clips-test.sh SOUND_CLIPS_TOOL SHIPPED_SOUNDS_DIR
set -u
tool=$1
shipped=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$work/first" && "$tool" "$work/second" || { echo "sound-clips failed"; exit 1; }
status=0
for made in "$work/first"/*; do
    name=$(basename "$made")
    cmp -s "$made" "$work/second/$name" || { echo "$name: a second run made other bytes"; status=1; }
    cmp -s "$made" "$shipped/$name" ||
        { echo "$name: the shipped clip is not what the tool makes (run: sound-clips content/sounds)"; status=1; }
done
for kept in "$shipped"/*; do
    [ -e "$work/first/$(basename "$kept")" ] ||
        { echo "$(basename "$kept"): shipped, but the tool doesn't make it"; status=1; }
done
exit $status
