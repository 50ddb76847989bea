#!/usr/bin/env bash
# Start-up against a bare SDL2 program, side by side: under one Xvfb server, the bare window of
# bench/start, the same bare window drawing one small texture (--textured: what the least textured
# drawing costs) and the game are started in turn, the same way (a 480x800 window, 60 frames, then
# exit; the game on a fresh data folder each time, audio on SDL's dummy driver), after one unmeasured
# start of each. Printed: min/median/max of the time from exec to the first presented frame and of the
# peak resident memory, and the game's figures over the bare window's and over the textured one's.
#
#   bench/start/measure.sh [BUILD_DIR] [RUNS]     (defaults: build, 7 starts of each)
#
# The time is taken by both programs alike: the script passes the wall-clock time just before it
# starts the program in TWINPAWS_EXEC_NS, and the program writes the time since then at its first
# present. Peak memory is /usr/bin/time's maximum resident set size of the program.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-7}
if [[ -z "${TWINPAWS_MEASURE_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env TWINPAWS_MEASURE_DISPLAY=1 "$0" "$build" "$runs"
fi
bare="$build/bench/start/bare_window"
game="$build/app/twinpaws"
for program in "$bare" "$game"; do
    [[ -x "$program" ]] || { echo "measure.sh: $program is not built" >&2; exit 1; }
done
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start of a program: appends "milliseconds kibibytes" to the file named first.
start_once() {
    local results=$1
    shift
    local started
    started=$(date +%s%N)
    TWINPAWS_EXEC_NS=$started /usr/bin/time -o "$work/rss" -f %M "$@" 2> "$work/stderr" > /dev/null || {
        echo "measure.sh: $* failed:" >&2
        cat "$work/stderr" >&2
        exit 1
    }
    local first
    first=$(sed -n 's/^first present \([0-9.]*\) ms$/\1/p' "$work/stderr")
    [[ -n "$first" ]] || { echo "measure.sh: $1 reported no first present" >&2; exit 1; }
    echo "$first $(tail -n 1 "$work/rss")" >> "$results"
}

start_bare() { start_once "$1" "$bare" --frames 60 --size 480x800; }
start_textured() { start_once "$1" "$bare" --frames 60 --size 480x800 --textured; }
start_game() {
    rm -rf "$work/data"
    start_once "$1" "$game" --frames 60 --size 480x800 --data-dir "$work/data"
}

start_bare "$work/warm-up"
start_textured "$work/warm-up"
start_game "$work/warm-up"
for _ in $(seq "$runs"); do
    start_bare "$work/bare"
    start_textured "$work/textured"
    start_game "$work/game"
done

# min median max of column $2 of file $1
summary() {
    cut -d ' ' -f "$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s %s %s\n", v[1], median, v[NR] }'
}

report() {
    local label=$1 column=$2 unit=$3 scale=$4
    read -r bmin bmed bmax <<< "$(summary "$work/bare" "$column")"
    read -r tmin tmed tmax <<< "$(summary "$work/textured" "$column")"
    read -r gmin gmed gmax <<< "$(summary "$work/game" "$column")"
    awk -v label="$label" -v unit="$unit" -v s="$scale" -v bmin="$bmin" -v bmed="$bmed" -v bmax="$bmax" \
        -v tmin="$tmin" -v tmed="$tmed" -v tmax="$tmax" \
        -v gmin="$gmin" -v gmed="$gmed" -v gmax="$gmax" 'BEGIN {
        printf "%s (%s, min/median/max)\n", label, unit
        printf "  bare window     %8.1f %8.1f %8.1f\n", bmin / s, bmed / s, bmax / s
        printf "  textured bare   %8.1f %8.1f %8.1f\n", tmin / s, tmed / s, tmax / s
        printf "  game            %8.1f %8.1f %8.1f\n", gmin / s, gmed / s, gmax / s
        printf "  game/bare       %8.2f %8.2f %8.2f\n", gmin / bmin, gmed / bmed, gmax / bmax
        printf "  game/textured   %8.2f %8.2f %8.2f\n", gmin / tmin, gmed / tmed, gmax / tmax }'
}

echo "$runs starts of each, in turn, 480x800 window, 60 frames"
report "time from exec to the first presented frame" 1 ms 1
report "peak resident memory" 2 MiB 1024
