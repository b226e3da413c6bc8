#!/usr/bin/env bash
# Installs the build dependencies (Debian 12, as root), builds everything and runs all tests and the
# end-to-end road of both programs under a real X server; then the threading tests under
# ThreadSanitizer, the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, and every
# fuzz target over its corpus for 20 seconds more.
set -euo pipefail
cd "$(dirname "$0")/.."
stage() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    echo "== stage $name: $((SECONDS - start)) s"
}
normal() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
}
stage dependencies ./tools/install-deps.sh
stage readers ./tools/check-readers.sh
stage tests normal
stage e2e ./tools/e2e.sh build
stage tsan env QT_QPA_PLATFORM=offscreen ./tools/tsan.sh build-tsan
stage asan ./tools/asan.sh build-asan
stage fuzz ./tools/fuzz.sh 20 build-fuzz
