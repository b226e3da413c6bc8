#!/usr/bin/env bash
# Installs the build dependencies (Debian 12, as root) and runs every stage, also after one has
# failed; ends with a table of the stages, their wall and CPU times and results, and exits non-zero
# when any stage failed. CI=true (.ci/run) makes every compiler warning an error and leaves the
# galleries and benchmarks out of the builds.
#
# Stages and builds:
#   programs  plain build of the two programs (build/)
#   e2e       the end-to-end road of both programs on that build
#   asan      every test, built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/):
#             this is the run of the whole suite
#   tsan      the threading tests, built with ThreadSanitizer (build-tsan/, only those tests)
#   fuzz      every fuzz target over its corpus and then its share of one budget (build-fuzz/, clang)
# Why: the tests are more than half of what a build compiles, so the suite is built once, with the
# sanitizers, instead of once plain and once instrumented; the programs alone are built plain for the
# road. Measured on 8 shared, busy cores (CPU seconds, user + system, nothing from ccache):
#   plain build of everything but galleries and benchmarks   1590
#   plain build of the two programs                           760   (the tests: about 830)
#   the whole suite, plain                                      54
#   clang build of the fuzz targets                            805
# so the plain suite costs about 880 s for a check the sanitizer build already makes. With the fast
# unwinder the suite under ASan costs a fraction of what it did (TestSensor: 15 s instead of 218 s).
# ccache is used when installed (cmake/Ccache.cmake); nothing depends on it.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs
cmake_args=()
if [ "${CI:-false}" = true ]; then
    cmake_args=(-DWITH_WERROR=ON -DWITH_EXTRAS=OFF)
fi
export CMAKE_ARGS="${cmake_args[*]}"
fuzz_budget=${FUZZ_BUDGET:-60}

names=()
walls=()
cpus=()
results=()
timesfile=$(mktemp)
trap 'rm -f "$timesfile"' EXIT
# The children's CPU seconds (user + system) so far into $cpu_now, from this shell's `times` (which a
# subshell would not see).
read_cpu() {
    times >"$timesfile"
    cpu_now=$(tail -1 "$timesfile" | awk '{ t = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%.1f", t }')
}
stage() {
    local name=$1 status wall0 cpu0
    shift
    echo "== stage $name"
    wall0=$(date +%s.%N)
    read_cpu
    cpu0=$cpu_now
    "$@"
    status=$?
    read_cpu
    names+=("$name")
    walls+=("$(awk -v a="$wall0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')")
    cpus+=("$(awk -v a="$cpu0" -v b="$cpu_now" 'BEGIN { printf "%.0f", b - a }')")
    if [ "$status" -eq 0 ]; then results+=(passed); else results+=("FAILED ($status)"); fi
    echo "== stage $name: ${results[-1]}, ${walls[-1]} s"
}
programs() {
    # shellcheck disable=SC2086
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $CMAKE_ARGS &&
        cmake --build build -j"$jobs" --target Vesko Tarnel
}

stage layers ./tools/check-layers.sh
stage dependencies ./tools/install-deps.sh
stage readers ./tools/check-readers.sh
stage programs programs
stage e2e ./tools/e2e.sh build
stage asan ./tools/asan.sh build-asan
stage tsan env QT_QPA_PLATFORM=offscreen ./tools/tsan.sh build-tsan
stage fuzz ./tools/fuzz.sh "$fuzz_budget" build-fuzz

failed=0
total_wall=0
total_cpu=0
echo
printf '%-14s %8s %8s  %s\n' stage "wall s" "CPU s" result
for i in "${!names[@]}"; do
    printf '%-14s %8s %8s  %s\n' "${names[$i]}" "${walls[$i]}" "${cpus[$i]}" "${results[$i]}"
    total_wall=$((total_wall + walls[i]))
    total_cpu=$((total_cpu + cpus[i]))
    [ "${results[$i]}" = passed ] || failed=1
done
printf '%-14s %8s %8s  %s\n' total "$total_wall" "$total_cpu" "$([ $failed -eq 0 ] && echo passed || echo FAILED)"
exit "$failed"
