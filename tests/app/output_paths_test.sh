#!/usr/bin/env bash
# The files a run writes stay off its data folder, and no file of the command line is waited on: each
# refusal says why and exits with status 2, with the player's store untouched.
set -euo pipefail
twinpaws=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
export XDG_DATA_HOME=$work/xdg SDL_AUDIODRIVER=dummy

# Runs the game headless for one frame on the data folder, with the extra options; a run that does not
# end at once counts as waiting (timeout's status 124).
run() {
    status=0
    timeout 20 "$twinpaws" --headless --frames 1 --data-dir "$data" "$@" 2> "$work/err" || status=$?
}

expect_refused() {
    local what=$1
    shift
    run "$@"
    if [ "$status" -ne 2 ] || ! grep -q "twinpaws: .*$2" "$work/err"; then
        cat "$work/err"
        echo "output_paths_test: $what: exit status $status, expected 2 and a line naming $2"
        exit 1
    fi
}

run
store=$data/preferences.db
before=$(sha256sum "$store")
expect_refused "--trace on the store" --trace "$store"
expect_refused "--screenshot on a journal" --screenshot "$store-wal"
expect_refused "--trace through a link to the store" --trace "$(ln -s "$store" "$work/link" && echo "$work/link")"
expect_refused "--trace on the lock" --trace "$data/twinpaws.lock"
mkfifo "$work/pipe"
expect_refused "--trace on a pipe" --trace "$work/pipe"
expect_refused "--input on a pipe" --input "$work/pipe"
if [ "$(sha256sum "$store")" != "$before" ]; then
    echo "output_paths_test: the store changed"
    exit 1
fi
run --trace "$work/play.jsonl"
if [ "$status" -ne 0 ] || [ ! -f "$work/play.jsonl" ]; then
    cat "$work/err"
    echo "output_paths_test: a trace outside the data folder was not made (status $status)"
    exit 1
fi
