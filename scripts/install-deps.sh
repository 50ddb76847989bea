#!/usr/bin/env bash
# Installs, with apt, whatever the build, the tests and the benchmarks need and this machine lacks.
# Safe to run again: packages already there are left alone and nothing is fetched for them.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-dev clang-format pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev xvfb xauth
    libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libpng-dev libcpp-httplib-dev
    libcairo2-dev libfreetype-dev fonts-noto-color-emoji fonts-dejavu-core
)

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
