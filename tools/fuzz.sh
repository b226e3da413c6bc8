#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz, built by tools/asan.sh (one clang build with the
# sanitizers serves the suite and the fuzz targets). The targets run side by side, one per core; any
# crash or broken rule fails the run. New inputs go to a scratch folder, never into the tree;
# crashing inputs are kept in <build>/fuzz-crashes.
# Usage:
#   tools/fuzz.sh [build folder]
#       the fixed run (CI's fuzz stage): every target over its whole seed corpus, then FUZZ_RUNS
#       (default 1000) inputs mutated from seed 1. The same tree fails or passes the same way on any
#       machine, so a submission fails only on what it changed.
#   tools/fuzz.sh search [budget in CPU seconds, default 600] [build folder]
#       the open-ended search, for a developer: every target over its corpus, then its share of the
#       budget (at least 1 s, at most FUZZ_MAX_SECONDS, 60) from a random seed. Whatever it finds goes
#       into tests/fuzz/corpus/<target>/ as a seed once the fault (or the rule) is mended.
# Build folder default: <source>/build-asan. CMake options (WITH_WERROR=ON) pass through CMAKE_ARGS.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
mode=fixed
if [ "${1:-}" = search ]; then
    mode=search
    shift
    budget=${1:-600}
    shift $(($# > 0 ? 1 : 0))
fi
build=${1:-$src/build-asan}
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
if [ "$mode" = fixed ]; then
    limits="-seed=1 -runs=${FUZZ_RUNS:-1000}"
    echo "${#targets[@]} fuzz targets, $jobs at a time, each its corpus and then ${FUZZ_RUNS:-1000} runs from seed 1"
else
    seconds=$((budget / ${#targets[@]}))
    max=${FUZZ_MAX_SECONDS:-60}
    ((seconds > max)) && seconds=$max
    ((seconds < 1)) && seconds=1
    limits="-max_total_time=$seconds"
    echo "${#targets[@]} fuzz targets, $jobs at a time, each its corpus and then $seconds s"
fi
run() {
    local name=$1
    mkdir -p "$scratch/$name"
    # shellcheck disable=SC2086
    if "$build/fuzz/$name" $limits -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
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
export build src limits scratch
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
