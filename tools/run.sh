#!/usr/bin/env bash
# Installs the build dependencies, builds and starts a program (Vesko by default) against
# the emulated device.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-Vesko}
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target "$program"
exec ./build/bin/"$program"
