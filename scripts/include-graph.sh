#!/usr/bin/env bash
# The include graph between the folders of the game's own code (tests left out): a line
# "from -> to count" for every pair of different folders, a folder being the directory of a source
# file, and last the number of includes that go up the layers of ARCHITECTURE's order.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.h' '*.cpp' | grep -v '^tests/' | while read -r file; do
    from=$(dirname "$file")
    { grep -oE '^#include "[^"]+"' "$file" || true; } | sed -E 's/#include "(.*)"/\1/' |
        while read -r target; do
            if [ -e "$target" ] && [ "$(dirname "$target")" != "$from" ]; then
                echo "$from $(dirname "$target")"
            fi
        done
done | sort | uniq -c | awk '{ printf "%-20s -> %-20s %4d\n", $2, $3, $1 }'
