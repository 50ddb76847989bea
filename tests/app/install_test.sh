#!/usr/bin/env bash
# Installs the build into a fresh prefix with `cmake --install` and runs the installed game headless:
# it must find the assets the installation put beside it (its log line names them) and exit 0. The
# desktop entry and the icon must be where desktops look for them.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null

for file in bin/twinpaws share/twinpaws/assets/manifest.json share/applications/twinpaws.desktop \
    share/icons/hicolor/256x256/apps/twinpaws.png; do
    if [ ! -f "$prefix/$file" ]; then
        echo "install_test: $file is not installed"
        exit 1
    fi
done
for line in "Name=Twin Paws" "Exec=twinpaws" "Icon=twinpaws" "Categories=Game;LogicGame;"; do
    if ! grep -qxF "$line" "$prefix/share/applications/twinpaws.desktop"; then
        echo "install_test: the desktop entry lacks $line"
        exit 1
    fi
done

status=0
"$prefix/bin/twinpaws" --headless --frames 30 --data-dir "$prefix/data" 2> "$prefix/run.log" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$prefix/run.log"
    echo "install_test: the installed game exited with status $status"
    exit 1
fi
if ! grep -qxF "twinpaws: assets from the installation, $prefix/share/twinpaws/assets" "$prefix/run.log"; then
    cat "$prefix/run.log"
    echo "install_test: the installed game did not use the installed assets"
    exit 1
fi
if grep -q "no assets" "$prefix/run.log"; then
    cat "$prefix/run.log"
    echo "install_test: the installed assets did not load"
    exit 1
fi
