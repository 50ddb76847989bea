#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/, replays each target's seed
# corpus (tests/fuzz/corpus/<target>/), then fuzzes each target for the seconds given (default 30),
# as many targets at once as there are cores.
# A second argument names a build folder already configured with clang and -DTWINPAWS_FUZZ=ON (the
# sanitizer build of CI, say): the targets are built there, on its libraries, instead.
# Inputs the fuzzer finds go to <folder>/corpus/<target>/; an input that crashes a target or breaks
# its property is kept as tests/fuzz/crashes/<target>-crash-<hash> and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${2:-}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

if [ -z "$build" ]; then
    build=build-fuzz
    echo "-- configure build-fuzz/ (clang, libFuzzer, ASan + UBSan)"
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-gline-tables-only -DTWINPAWS_FUZZ=ON \
        -DTWINPAWS_TESTS=OFF -DTWINPAWS_BENCH=OFF -DTWINPAWS_BAKE=OFF >/dev/null
fi
echo "-- build the targets in $build/"
cmake --build "$build" --target fuzz

mkdir -p tests/fuzz/crashes
# fuzz_target CORPUS: replays one target's corpus, then fuzzes it; its output goes to its own logs.
fuzz_target() {
    local corpus=$1
    local target binary
    target=$(basename "$corpus")
    binary=$build/tests/fuzz/${target}_fuzz
    "$binary" -runs=0 -artifact_prefix="tests/fuzz/crashes/$target-" "$corpus" 2> "$build/$target-replay.log" || {
        cat "$build/$target-replay.log" >&2
        echo "$target: a seed of its corpus fails" >&2
        return 1
    }
    mkdir -p "$build/corpus/$target"
    "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="tests/fuzz/crashes/$target-" "$build/corpus/$target" "$corpus" \
        2> "$build/$target-fuzz.log" || {
        tail -n 60 "$build/$target-fuzz.log" >&2
        echo "$target: failed; the input is kept under tests/fuzz/crashes/" >&2
        return 1
    }
    echo "-- $target: replayed $(find "$corpus" -type f | wc -l) seeds, fuzzed ${seconds} s:" \
        "$(grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/$target-fuzz.log" | tr '\n' ' ')"
}
export -f fuzz_target
export build seconds

# The targets run side by side, as many at once as there are cores; every one runs to its end, and any
# failure fails the script.
jobs=$(nproc)
echo "-- fuzz $(find tests/fuzz/corpus -mindepth 1 -maxdepth 1 -type d | wc -l) targets, $jobs at once, ${seconds} s each"
find tests/fuzz/corpus -mindepth 1 -maxdepth 1 -type d -print0 | sort -z |
    xargs -0 -P "$jobs" -I{} bash -c 'fuzz_target "$1"' _ {}
