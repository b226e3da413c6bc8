#!/bin/sh
# Builds the device-library tests with ThreadSanitizer and runs them; any report fails the run.
# Usage: tests/brennic/tsan.sh [build folder]   (default: <source>/build-tsan-brennic)
set -e
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$src/build-tsan-brennic}
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWITH_TSAN=ON >/dev/null
cmake --build "$build" --target TestBrennicDiscovery TestBrennicSession TestBrennicPairing TestBrennicUpgrade \
    TestBrennicScenario TestBrennicThreading
TSAN_OPTIONS="suppressions=$src/tests/brennic/tsan.supp exitcode=66" \
    ctest --test-dir "$build" -R '^TestBrennic' --output-on-failure
