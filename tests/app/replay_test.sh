#!/usr/bin/env bash
# Records a run driven by a script, then replays the recording headless on a fresh data folder: both
# runs must write the same play trace, byte for byte, and the replay must take the recording's seed and
# date from its header. With "window" the recorded run is a real window under a virtual X server, on
# its real clock, so the replay also has to step the recorded frame lengths.
set -euo pipefail
twinpaws=$1
mode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Starts a game, moves the board cursor and picks tiles with it, loses and regains the focus.
cat > "$work/input.txt" <<'SCRIPT'
40 key escape
90 down 240 430
92 up 240 430
300 focus-lost
310 focus-gained
360 key right
370 key enter
380 key down
390 key enter
400 key right
410 key enter
SCRIPT

run=(--frames 480 --seed 5 --date 2026-12-24T08:00:00Z --input "$work/input.txt"
     --record "$work/run.rec" --trace "$work/recorded.jsonl" --data-dir "$work/recorded-data")
if [ "$mode" = window ]; then
    unset SDL_VIDEODRIVER
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1024x24" "$twinpaws" --size 480x800 "${run[@]}" \
        2> "$work/recorded.log"
else
    "$twinpaws" --headless "${run[@]}" 2> "$work/recorded.log"
fi
"$twinpaws" --headless --replay "$work/run.rec" --trace "$work/replayed.jsonl" --data-dir "$work/replayed-data" \
    2> "$work/replayed.log"

fail() {
    echo "replay_test: $1"
    cat "$work/run.rec" "$work/recorded.log" "$work/replayed.log"
    exit 1
}
grep -qx '# seed 5' "$work/run.rec" || fail "the recording's header has no seed"
grep -qx '# date 2026-12-24T08:00:00Z' "$work/run.rec" || fail "the recording's header has no date"
grep -qx '480 end' "$work/run.rec" || fail "the recording does not end at frame 480"
grep -q 'seed 5' "$work/replayed.log" || fail "the replay did not take the recorded seed"
grep -q 'ran 480 frames' "$work/replayed.log" || fail "the replay did not run the recorded frames"
[ "$(grep -c '"ev":"level"' "$work/recorded.jsonl")" -ge 1 ] || fail "the recorded run started no level"
if [ "$mode" = window ]; then
    # A real clock's frames vary in length, so the recording holds many steps.
    [ "$(grep -c ' step ' "$work/run.rec")" -gt 10 ] || fail "the window's run recorded no varying steps"
fi
cmp "$work/recorded.jsonl" "$work/replayed.jsonl" || {
    diff "$work/recorded.jsonl" "$work/replayed.jsonl" | head -20
    fail "the replay's trace differs from the recorded run's"
}
echo "replay_test: $mode run replayed to the same trace ($(wc -l < "$work/recorded.jsonl") events)"
