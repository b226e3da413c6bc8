#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz, built by tools/asan.sh (one clang build with the
# sanitizers serves the suite and the fuzz targets), all within one budget: every target first runs
# its whole seed corpus, then fuzzes for its share of the budget. The targets run side by side, one
# per core; any crash or broken rule fails the run. New inputs go to a scratch folder, never into the
# tree; crashing inputs are kept in <build>/fuzz-crashes.
# Usage: tools/fuzz.sh [budget in CPU seconds, default 120] [build folder, default <source>/build-asan]
# A target's share is budget / targets seconds (at least 1; at most FUZZ_MAX_SECONDS, 20), so the
# stage costs the same CPU time on any machine and takes budget / cores seconds of wall time.
# CMake options (WITH_WERROR=ON) pass through CMAKE_ARGS.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
budget=${1:-120}
build=${2:-$src/build-asan}
jobs=${JOBS:-$(nproc)}
BUILD_ONLY=1 "$src/tools/asan.sh" "$build"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-crashes"
# Leaks are the ASan stage's business; the readers keep process-wide singletons.
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Targets that build a page need a platform without a display.
export QT_QPA_PLATFORM=offscreen
targets=()
for source in "$src"/tests/fuzz/Fuzz*.cpp; do
    name=$(basename "$source" .cpp)
    [ -d "$src/tests/fuzz/corpus/$name" ] || { echo "$name has no seed corpus in tests/fuzz/corpus/$name"; exit 1; }
    targets+=("$name")
done
seconds=$((budget / ${#targets[@]}))
max=${FUZZ_MAX_SECONDS:-20}
((seconds > max)) && seconds=$max
((seconds < 1)) && seconds=1
echo "${#targets[@]} fuzz targets, $jobs at a time, each its corpus and then $seconds s"
run() {
    local name=$1
    mkdir -p "$scratch/$name"
    if "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$build/fuzz-crashes/$name-" "$scratch/$name" "$src/tests/fuzz/corpus/$name" \
        >"$scratch/$name.log" 2>&1; then
        echo "$name: passed"
    else
        echo "$name: FAILED"
        tail -40 "$scratch/$name.log"
        return 1
    fi
}
export -f run
export build src seconds scratch
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
