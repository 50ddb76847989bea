#!/usr/bin/env bash
# Installs what the game needs and this machine lacks, builds the game alone (optimised; no tests,
# benchmarks, asset baker or reference server) into build-play/, and starts it. Arguments go to the
# game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a display. Without one, say so before installing or building anything, in the line the
# game itself writes; the game's options that need no window go on.
needs_window=true
for argument in "$@"; do
    case "$argument" in
        --headless | --help | --analyse) needs_window=false ;;
    esac
done
if $needs_window && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "error: no window can be opened (no display). Run Twin Paws on a desktop, or try --headless." >&2
    exit 1
fi

scripts/install-deps.sh play
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWINPAWS_TESTS=OFF -DTWINPAWS_BENCH=OFF \
    -DTWINPAWS_BAKE=OFF -DTWINPAWS_SERVER=OFF > /dev/null
cmake --build build-play --target twinpaws
exec build-play/app/twinpaws "$@"
