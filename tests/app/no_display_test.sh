#!/usr/bin/env bash
# Without a display, the game asked for a window, and scripts/play.sh, say so in one plain line that
# tells the player what to do, and exit with a failure status instead of running without a window.
set -euo pipefail
twinpaws=$1
play=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
expected="no window can be opened (no display). Run Twin Paws on a desktop, or try --headless."

# Runs a command without any display named; its standard error goes to $data/err.
run_without_display() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@" 2> "$data/err" || status=$?
}

check() {
    local what=$1
    if [ "$status" -eq 0 ]; then
        echo "no_display_test: $what exited 0 without a display"
        exit 1
    fi
    if [ "$(grep -c -e "error" -e "SDL" -e "XDG" "$data/err")" -ne 1 ] || ! grep -qF "$expected" "$data/err"; then
        cat "$data/err"
        echo "no_display_test: $what did not say it in one plain line"
        exit 1
    fi
}

run_without_display "$twinpaws" --frames 5 --data-dir "$data/game"
check twinpaws
if grep -q "twinpaws: ran" "$data/err"; then
    echo "no_display_test: the game ran headless instead"
    exit 1
fi
# A display named but not reachable leaves SDL only its window-less drivers.
status=0
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:no-such-display SDL_AUDIODRIVER=dummy \
    "$twinpaws" --frames 5 --data-dir "$data/game" 2> "$data/err" || status=$?
check "twinpaws on an unreachable display"

run_without_display "$play" --frames 5
check scripts/play.sh
