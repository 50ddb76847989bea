#!/usr/bin/env bash
# Tests the browser build in headless Chromium (tests/web/run.mjs): installs what this machine lacks
# (Chromium with apt, the driver with npm ci), builds the page (scripts/web.sh --build-only) unless
# --site names a built one, builds the native game when build/app/twinpaws is missing, and runs the
# cases. Arguments go to run.mjs: --frames N (the seeded autoplay's length, default 20000), --site DIR,
# --native BINARY, --shots DIR (where the screenshots go, default build-web/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."

site_given=false
native_given=false
for argument in "$@"; do
    case "$argument" in
        --site | --site=*) site_given=true ;;
        --native | --native=*) native_given=true ;;
    esac
done

scripts/install-deps.sh web-test
# The driver only: the tests use the system's Chromium, never a downloaded browser.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

if ! $site_given; then
    scripts/web.sh --build-only
fi
if ! $native_given && [ ! -x build/app/twinpaws ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build build --target twinpaws
fi

exec node tests/web/run.mjs "$@"
