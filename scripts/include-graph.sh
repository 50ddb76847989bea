#!/usr/bin/env bash
# The include graph between the folders of the game's own code (tests left out): a line
# "from -> to count" for every pair of different folders, a folder being the directory of a source
# file; then every include that goes up the layers (ARCHITECTURE.md, "Layers"), and their number.
# Folders of one library (core's, and engine's scene, render, input and audio) share a layer.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layer of a folder, from the bottom; folders not listed (bench, tools/bake) are on top.
layer() {
    case "$1" in
        engine/base) echo 1 ;;
        engine/scene | engine/render | engine/input | engine/audio) echo 2 ;;
        engine/platform) echo 3 ;;
        engine/headless | engine/sdl) echo 4 ;;
        config) echo 5 ;;
        board) echo 6 ;;
        core | core/*) echo 7 ;;
        tween) echo 8 ;;
        numbers) echo 9 ;;
        sound | services) echo 10 ;;
        pages) echo 11 ;;
        game) echo 12 ;;
        tools/trace_check) echo 13 ;;
        content | content/*) echo 14 ;;
        *) echo 99 ;;
    esac
}

edges=$(git ls-files '*.h' '*.cpp' | grep -v '^tests/' | while read -r file; do
    from=$(dirname "$file")
    { grep -oE '^#include "[^"]+"' "$file" || true; } | sed -E 's/#include "(.*)"/\1/' |
        while read -r target; do
            if [ -e "$target" ] && [ "$(dirname "$target")" != "$from" ]; then
                echo "$from $(dirname "$target")"
            fi
        done
done | sort | uniq -c)

echo "$edges" | awk '{ printf "%-20s -> %-20s %4d\n", $2, $3, $1 }'
upward=0
while read -r count from to; do
    if [ "$(layer "$to")" -gt "$(layer "$from")" ]; then
        echo "up: $from -> $to $count"
        upward=$((upward + count))
    fi
done <<< "$edges"
echo "includes that go up: $upward"
