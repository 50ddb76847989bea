#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless (no window, no audio device).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Twice as many tests at once as there are cores: a good share of the suite waits (on a local server's
# time-outs, on real-time pauses) rather than computes.
ctest --test-dir build --output-on-failure -j "$((2 * $(nproc)))"
# The browser build, played in headless Chromium against the native build just made.
scripts/web-test.sh
