#!/usr/bin/env bash
# Runs the review tour in a real window under a virtual X server at a small and a tall phone size, and
# checks that every expected picture is there, of the window's size and not
# blank. Skipped (status 77) where no virtual X server is installed.
set -euo pipefail
twinpaws=$1
check=$2
out=$3
if ! command -v xvfb-run >/dev/null; then
    echo "tour_test: xvfb-run is not installed; skipped"
    exit 77
fi
# The pictures of the tour, in its order; a new step adds its name here.
pictures=(01-menu 02-help 03-high-score 04-level-tip 05-level-start 06-link-line 07-selected-tile 08-hint
    09-hammer 10-no-more-moves 11-level-complete 12-game-over 13-pause 14-shop 15-toast 16-popup-message
    17-popup-image 18-level-select)
sizes=(480x800 1080x2400)
# The window must be a real one on the virtual display, not SDL's window-less driver.
unset SDL_VIDEODRIVER
mkdir -p "$out"
status=0
for size in "${sizes[@]}"; do
    rm -rf "${out:?}/$size"
    # One window on its own server: a second window would take the focus, and the game pauses without it.
    if ! SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1200x2500x24" \
        "$twinpaws" --tour "$out/$size" --size "$size" 2>"$out/tour-$size.log"; then
        echo "tour_test: the tour at $size failed; the end of its log ($out/tour-$size.log):"
        tail -20 "$out/tour-$size.log"
        status=1
    fi
    "$check" "$out/$size" "${size%x*}" "${size#*x}" "${pictures[@]}" || status=1
done
exit $status
