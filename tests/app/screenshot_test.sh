#!/usr/bin/env bash
# Takes a screenshot of the showcase in a real window under a virtual X server and compares it with
# the committed reference picture. A run with a screenshot steps a fixed clock, so one seed, size and
# frame count give one picture. After an intended change of the drawing, refresh the reference with
# the picture this test leaves in the build folder (its path is printed on failure).
set -euo pipefail
twinpaws=$1
check=$2
reference=$3
out=$4
rm -f "$out"
# The window must be a real one on the virtual display, not SDL's window-less driver.
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$twinpaws" --showcase --software --size 480x800 --frames 120 --seed 7 --data-dir "$(dirname "$out")/data" --screenshot "$out"
if ! "$check" "$out" 480 800 "$reference"; then
    echo "screenshot_test: the picture is $out"
    exit 1
fi
