#!/usr/bin/env bash
# Formats every C++ source of the repository with its .clang-format; with --check, changes nothing and
# fails, listing the files, when any source is not formatted (CI runs the check).
set -euo pipefail
cd "$(dirname "$0")/.."
# New files count too, so that a source is formatted before its first commit.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${sources[@]}"
else
    clang-format -i "${sources[@]}"
fi
