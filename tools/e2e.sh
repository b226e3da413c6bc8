#!/usr/bin/env bash
# Runs the end-to-end road of both programs under their own X servers (tests/e2e/road.sh).
# Usage: tools/e2e.sh [build folder]
# CI runs it on the sanitizer build (tools/asan.sh): a memory or undefined-behaviour fault ends the
# program with a report and fails the road. Leaks are the suite's to find: under a real X server the
# system's own libraries (D-Bus) keep allocations to the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for program in Vesko Tarnel; do
    tests/e2e/road.sh "$build" "$program" || status=1
done
exit "$status"
