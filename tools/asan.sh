#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer (with libFuzzer's
# coverage, so that the same build also holds the fuzz targets: tools/fuzz.sh, and the programs the
# end-to-end road runs: tools/e2e.sh), then runs the whole test suite, or the ctest selection given
# after the folder; any report fails the run.
# Usage: tools/asan.sh [build folder] [ctest arguments...]   (default: <source>/build-asan)
#   BUILD_ONLY=1 tools/asan.sh build-asan
#       builds and runs nothing.
#   SLOW_UNWIND=1 tools/asan.sh build-asan -R TestSensor
#       re-runs one test with the full unwinder on every allocation: a leak report then shows the
#       whole stack through Qt's frames (Qt is built without frame pointers). Many times slower.
# CMake options (WITH_WERROR=ON, WITH_EXTRAS=OFF) pass through CMAKE_ARGS.
# A Debug build: this is the one run of the whole suite, so Q_ASSERT and assert stay live (at -O0 and
# -g1, set by WITH_ASAN, it compiles no slower than any other configuration).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-asan}
shift $(($# > 0 ? 1 : 0))
jobs=${JOBS:-$(nproc)}
# The build runs instrumented tools too (the picture generator), so the options hold for it as well.
# The fast unwinder still finds the allocating frame inside Qt's offscreen plugin that the one
# leak suppression names: the plugin calls the allocator itself.
unwind=1
[ "${SLOW_UNWIND:-0}" = 1 ] && unwind=0
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=$unwind:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$src/tests/lsan.supp:print_suppressions=0"
# shellcheck disable=SC2086
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWITH_ASAN=ON -DWITH_FUZZ=ON -DWITH_PCH=ON -DWITH_LLD=ON \
    ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$jobs"
[ "${BUILD_ONLY:-0}" = 1 ] && exit 0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
