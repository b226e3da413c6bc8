#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the project's .clang-format makes of it. Shipped
# data and fuzz seeds are inputs, kept byte for byte, and are not checked.
# Usage: tools/check-format.sh [--fix]   (--fix rewrites the files in place)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!data/' ':!tests/fuzz/corpus/')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
status=0
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "check-format: $f is not formatted (tools/check-format.sh --fix)" >&2
        status=1
    fi
done
exit "$status"
