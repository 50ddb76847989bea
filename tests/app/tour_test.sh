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
pictures=(01-sign-in 02-menu 03-help 04-high-score 05-level-tip 06-level-start 07-link-line 08-selected-tile
    09-hint 10-hammer 11-no-more-moves 12-level-complete 13-game-over 14-pause 15-shop 16-toast
    17-popup-message 18-popup-image 19-level-select 20-leaderboard
    21-recommend-prompt 22-rate-prompt 23-thanks-prompt 24-flow-icon-menu 25-flow-icon-pause)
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
