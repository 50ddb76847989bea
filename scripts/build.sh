#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as the first argument); further arguments
# go to CMake (for instance -DTWINPAWS_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir"
