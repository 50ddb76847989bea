#!/usr/bin/env bash
# Counts the fsync and fdatasync calls of each thread of 20,000 frames of seeded autoplay, under strace,
# and how many of the main (frame) thread's fall inside the frame loop: between the log line that
# starts it and the one that ends it. Runs twice on one data folder: a fresh one, then the same again.
# Usage: bench/engine/frame_thread_syncs.sh [build/app/twinpaws]
set -euo pipefail
game=${1:-build/app/twinpaws}
command -v strace >/dev/null || { echo "needs strace (apt-get install strace)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
for run in fresh again; do
    strace -f -e trace=fsync,fdatasync,write -o "$work/$run.txt" "$game" --headless --autoplay --frames 20000 \
        --seed 1 --date 2026-12-01T10:00:00Z --data-dir "$work/data" 2>/dev/null
    main=$(head -1 "$work/$run.txt" | awk '{print $1}')
    echo "$run data folder (main thread $main):"
    grep -E '^[0-9]+ +f(data)?sync\(' "$work/$run.txt" | awk '{print $1}' | sort | uniq -c |
        awk -v main="$main" '{print "  thread " $2 (($2 == main) ? " (main)" : "") ": " $1 " syncs"}'
    awk -v main="$main" '
        $1 == main && /"twinpaws: headless, seed/ { inLoop = 1 }
        $1 == main && /"twinpaws: ran / { inLoop = 0 }
        $1 == main && inLoop && /f(data)?sync\(/ { n++ }
        END { print "  main thread syncs inside the frame loop: " n + 0 }' "$work/$run.txt"
done
