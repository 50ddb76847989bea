#!/usr/bin/env bash
# Starts the reference configuration server on 127.0.0.1 with the demo configuration
# (tools/config-server/demo/config.json) and the promoted app's icon (assets/promo/), building it into
# build/ first when it is missing. State goes to build/config-server.db unless --postgres names a
# database. Point the game at it with: build/app/twinpaws --server http://127.0.0.1:PORT/
#   scripts/config-server.sh [--postgres CONNINFO] [--port N]   (N default 7538; 0 picks free ports)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/config-server.sh [--postgres CONNINFO] [--port N]" >&2
    exit 2
}
storage=(--db build/config-server.db)
port=7538
while [ $# -gt 0 ]; do
    case "$1" in
        --postgres)
            [ $# -ge 2 ] || usage
            storage=(--postgres "$2")
            shift 2
            ;;
        --port)
            [ $# -ge 2 ] || usage
            port=$2
            shift 2
            ;;
        *) usage ;;
    esac
done

server=build/tools/config-server/config-server
if [ ! -x "$server" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build build --target config-server
fi
exec "$server" --bind 127.0.0.1 --port "$port" --config tools/config-server/demo/config.json \
    --icons assets/promo "${storage[@]}"
