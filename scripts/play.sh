#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/app/twinpaws "$@"
