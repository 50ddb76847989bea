#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless (no window, no audio device).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The browser build, played in headless Chromium against the native build just made.
scripts/web-test.sh
