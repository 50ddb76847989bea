#!/usr/bin/env bash
# Installs, with apt, whatever this machine lacks: with "play", only what building and running the game
# needs; with "web", what the browser build needs (scripts/web.sh); with "web-test", what its tests in
# headless Chromium need (scripts/web-test.sh); without, also what the tests, the benchmarks, the
# sanitizer build, the formatting check, the quicker linker (lld), the asset bake and the reference
# server with its PostgreSQL storage need. Safe to run again: packages already there are left alone and
# nothing is fetched for them.
set -euo pipefail

play_packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-mixer-dev
    libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libpng-dev
)
# The browser tests: headless Chromium drives the built page (npm brings the driver, tests/web).
browser_test_packages=(
    chromium
)
development_packages=(
    clang libclang-rt-dev clang-format lld
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth
    libcairo2-dev libfreetype-dev fonts-noto-color-emoji fonts-dejavu-core
    postgresql libpq-dev
    libstb-dev
)
# The browser build: the WebAssembly compiler (its JavaScript parts need the acorn parser), the
# header-only PNG and sound decoders, and npm, which fetches the SQLite amalgamation at build time.
web_packages=(
    emscripten node-acorn libstb-dev python3
)

# Debian ships Node.js and npm as packages of their own; a machine whose Node.js came with npm keeps it.
node_packages=()
command -v node >/dev/null || node_packages+=(nodejs)
command -v npm >/dev/null || node_packages+=(npm)

case "${1:-}" in
    play) packages=("${play_packages[@]}") ;;
    web) packages=(cmake ninja-build "${web_packages[@]}" "${node_packages[@]}") ;;
    web-test) packages=("${browser_test_packages[@]}" "${node_packages[@]}") ;;
    "") packages=("${play_packages[@]}" "${development_packages[@]}") ;;
    *)
        echo "usage: scripts/install-deps.sh [play|web|web-test]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
