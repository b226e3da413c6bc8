#!/usr/bin/env bash
# Installs the build dependencies (Debian 12, as root), builds everything and runs all tests,
# the end-to-end road of both programs under a real X server, then the threading tests again
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
./tools/e2e.sh build
QT_QPA_PLATFORM=offscreen ./tools/tsan.sh build-tsan
