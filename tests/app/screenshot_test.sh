#!/usr/bin/env bash
# Takes a screenshot of the showcase in a real window under a virtual X server and checks it.
set -euo pipefail
twinpaws=$1
check=$2
out=$3
rm -f "$out"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$twinpaws" --demo --software --size 480x800 --frames 120 --seed 7 --data-dir "$(dirname "$out")/data" --screenshot "$out"
"$check" "$out" 480 800
