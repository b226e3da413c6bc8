#!/usr/bin/env bash
# Installs the build dependencies (Debian 12, as root) and runs every stage, also after one has
# failed; ends with a table of the stages, their wall and CPU times and results, and exits non-zero
# when any stage failed. CI=true (.ci/run) makes every compiler warning an error and leaves the
# galleries and benchmarks out of the builds.
#
# Stages and builds:
#   dependencies, format, layers, readers   the packages, the C++ files as .clang-format has them
#             (tools/check-format.sh --fix formats them), the include order, the bounded reads
#   build     everything, once, with clang, AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
#             coverage, -O0 with line tables, the tests on one precompiled header of Qt's headers,
#             linked with lld (tools/asan.sh, build-asan/)
#   e2e       the end-to-end road of both programs on that build
#   asan      every test on that build: this is the run of the whole suite
#   tsan      the threading tests, built the same way with ThreadSanitizer (build-tsan/, those tests only)
#   fuzz      every fuzz target of that build over its corpus, then a fixed number of runs from a fixed
#             seed (tools/fuzz.sh search runs the open-ended search)
# Why: compiling is most of CI, so the tree is compiled twice, not four times, and each file as
# cheaply as the checks allow. Measured per file, CPU seconds on a quiet machine: SensorDPI.cpp with
# ASan and UBSan, gcc -O2 -g 16.8, clang -O1 -g1 (plus the fuzzer's coverage) 3.1, clang -O0 -g1
# 1.9; TestButtonFill.cpp at clang -O0 -g1 6.2, 4.5 on the tests' precompiled header; ThreadSanitizer
# on SensorDPI.cpp, gcc -O1 -g 3.1, clang -O1 -g1 1.9. Whole stages, CPU seconds: the last CI run of
# the four builds (plain programs 518, gcc ASan build and suite 2122, gcc ThreadSanitizer 891, clang
# fuzz build and run 914); now, quiet: sanitizer build 1100, suite 170, ThreadSanitizer build and
# run 610, fuzz 130 (the table this script prints gives the figures of each run). Line tables are
# all a report's stack needs; the suite runs as fast at -O0 (Qt, uninstrumented, does most work).
# Linking every test and fuzz target of the sanitizer build again: 612 CPU seconds with the default
# linker, 178 with lld.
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
stage dependencies ./tools/install-deps.sh
stage format ./tools/check-format.sh
stage layers ./tools/check-layers.sh
stage readers ./tools/check-readers.sh
stage build env BUILD_ONLY=1 ./tools/asan.sh build-asan
stage e2e ./tools/e2e.sh build-asan
stage asan ./tools/asan.sh build-asan
stage tsan env QT_QPA_PLATFORM=offscreen ./tools/tsan.sh build-tsan
stage fuzz ./tools/fuzz.sh build-asan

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
