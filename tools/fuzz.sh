#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each over its seed corpus and then
# for the given time; any crash or broken rule fails the run. New inputs go to a scratch folder,
# never into the tree; crashing inputs are kept in <build>/fuzz-crashes.
# Usage: tools/fuzz.sh [seconds per target, default 20] [build folder, default <source>/build-fuzz]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${2:-$src/build-fuzz}
jobs=${JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWITH_FUZZ=ON >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_targets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-crashes"
# Leaks are the ASan stage's business; the readers keep process-wide singletons.
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Targets that build a page need a platform without a display.
export QT_QPA_PLATFORM=offscreen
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
targets=()
for source in "$src"/tests/fuzz/Fuzz*.cpp; do
    name=$(basename "$source" .cpp)
    [ -d "$src/tests/fuzz/corpus/$name" ] || { echo "$name has no seed corpus in tests/fuzz/corpus/$name"; exit 1; }
    targets+=("$name")
done
# Each target runs in one process; half the cores leave room for the sanitizers' threads.
printf '%s\n' "${targets[@]}" | xargs -P "$(( (jobs + 1) / 2 ))" -I{} bash -c 'run {}'
