#!/usr/bin/env bash
# Runs the end-to-end road of both programs under their own X servers (tests/e2e/road.sh).
# Usage: tools/e2e.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
status=0
for program in Vesko Tarnel; do
    tests/e2e/road.sh "$build" "$program" || status=1
done
exit "$status"
