#!/usr/bin/env bash
# Regenerates docs/gallery/: runs the review tour (twinpaws --tour) in a window under a virtual X server
# at the design size and writes each picture scaled down to 240 pixels wide. Builds first into build/
# (or the folder given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/build.sh "$dir"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$dir/app/twinpaws" --tour "$shots" --size 480x800
rm -f docs/gallery/*.png
mkdir -p docs/gallery
for picture in "$shots"/*.png; do
    convert "$picture" -resize 240x -strip -define png:compression-level=9 "docs/gallery/$(basename "$picture")"
done
du -ch docs/gallery/*.png | tail -1
