#!/usr/bin/env bash
# The cost of a played frame and the autoplay throughput of this checkout beside another commit, in one
# run: both are built (Release, no tests) and measured interleaved, so that the machine's load falls on
# both alike.
#
#   bench/compare-frame.sh [BASE]      BASE defaults to eb68585; RUNS=5 sets the rounds, JOBS=6 the
#                                      build's parallel jobs
#
# A played frame: the CPU time per frame of game_page_bench (the game page in play, the bot touching).
# Autoplay: simulated frames per CPU second (user + system) of a whole seeded headless run of 20000
# frames. Each round also checks that both write the same play trace. Prints min / median / max of each
# and the ratios of the medians. Not run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-eb68585}
runs=${RUNS:-5}
frames=20000
work=$(mktemp -d /tmp/twinpaws-compare-frame.XXXXXX)
checkout=$(pwd)

cleanup() {
    git -C "$checkout" worktree remove --force "$work/base-src" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

build() {  # build SOURCE FOLDER
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWINPAWS_TESTS=OFF -DTWINPAWS_BENCH=ON \
        -DTWINPAWS_SERVER=OFF -DTWINPAWS_BAKE=OFF > /dev/null
    cmake --build "$2" -j"${JOBS:-6}" --target game_page_bench twinpaws > /dev/null
}

echo "== building $base and this checkout ($(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ', with changes'))"
git worktree add --detach --quiet "$work/base-src" "$base"
build "$work/base-src" "$work/base"
build "$checkout" "$work/head"

# frame_cpu BUILD: the CPU microseconds per played frame.
frame_cpu() {
    "$1/bench/board/game_page_bench" --benchmark_min_time=1 --benchmark_format=csv 2> /dev/null |
        awk -F, '/^"BM_GamePageFrameInPlay"/ { print $4 }'
}

# autoplay_rate BUILD NAME: simulated frames per CPU second of one seeded run; keeps its trace.
autoplay_rate() {
    rm -rf "$work/data-$2"
    /usr/bin/time -o "$work/time-$2" -f "%U %S" "$1/app/twinpaws" --headless --autoplay --frames "$frames" \
        --seed 1 --date 2026-12-01T10:00:00Z --data-dir "$work/data-$2" --trace "$work/trace-$2.jsonl" \
        2> /dev/null
    awk -v frames="$frames" '{ printf "%.0f\n", frames / ($1 + $2) }' "$work/time-$2"
}

# summary NAME FILE: min / median / max of the numbers in FILE.
summary() {
    sort -g "$2" | awk -v name="$1" '{ v[NR] = $1 } END {
        printf "%-28s min %10.1f   median %10.1f   max %10.1f\n", name, v[1], v[int((NR + 1) / 2)], v[NR] }'
}

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "== $runs rounds, interleaved; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$runs"); do
    frame_cpu "$work/base" >> "$work/frame-base"
    frame_cpu "$work/head" >> "$work/frame-head"
    autoplay_rate "$work/base" base >> "$work/autoplay-base"
    autoplay_rate "$work/head" head >> "$work/autoplay-head"
    if ! cmp -s "$work/trace-base.jsonl" "$work/trace-head.jsonl"; then
        echo "round $round: the play traces differ" >&2
        exit 1
    fi
    echo "round $round: frame $(tail -1 "$work/frame-base") / $(tail -1 "$work/frame-head") us," \
        "autoplay $(tail -1 "$work/autoplay-base") / $(tail -1 "$work/autoplay-head") frames per CPU s"
done
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg); play traces identical ($(wc -l < "$work/trace-head.jsonl") events)"
summary "frame, $base (us CPU)" "$work/frame-base"
summary "frame, this checkout" "$work/frame-head"
summary "autoplay, $base (frames/s)" "$work/autoplay-base"
summary "autoplay, this checkout" "$work/autoplay-head"
awk -v fb="$(median "$work/frame-base")" -v fh="$(median "$work/frame-head")" -v base="$base" \
    -v ab="$(median "$work/autoplay-base")" -v ah="$(median "$work/autoplay-head")" 'BEGIN {
    printf "frame: this checkout takes %.2f of the CPU time of %s (medians)\n", fh / fb, base
    printf "autoplay: this checkout runs %.2f times as many frames per CPU second (medians)\n", ah / ab }'
