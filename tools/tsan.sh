#!/usr/bin/env bash
# Builds the threading-sensitive tests (device library, device session) with ThreadSanitizer and
# runs them; any report fails the run (exit code 66).
# Usage: tools/tsan.sh [build folder]   (default: <source>/build-tsan)
# Only the tests of the lists below are built (clang, like the other sanitizer build). CMake options (WITH_WERROR=ON) pass through CMAKE_ARGS.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-tsan}
brennic_tests=(TestBrennicDiscovery TestBrennicSession TestBrennicPairing TestBrennicUpgrade TestBrennicScenario
    TestBrennicThreading)
device_tests=(TestSessionThreads TestWorker TestDeviceReports TestFieldSetters TestDeviceDiscovery TestDeviceSnapshot
    TestLibraryShutdown)
# The session's windows: pairing, the wait dialog, USB changes and opening a device; and pages filled
# by the library's thread through blocking signals (the settings page also writes the receiver's
# light record the library's thread reads). The device tests' suppressions hold for them.
page_tests=(TestMatch TestUpDataParam TestUsbChanges TestDeviceOpening TestLampLight TestButtonFill TestButtonChoices
    TestFormSetting)
# Pages that take the session's images and the mouse's reports from the library's thread.
sensor_tests=(TestSensor)
# The upgrade run, the repair flow and the settings page's update engine, whose upgrade messages come from the
# library's thread, and the receiver-light dialog, which the session's reports reach through a
# blocking signal.
repair_tests=(TestUpDateRepair TestUpdateEngine TestLedInfo TestUpgradeRun)
# Pictures decoded on a worker thread and taken on the GUI thread.
widget_tests=(TestPicturePreload)
# glib's slice allocator hands its slabs between the threads' event loops behind locks
# ThreadSanitizer cannot see (reports in libglib only, under load); plain malloc instead. Nothing is
# suppressed by it.
export G_SLICE=always-malloc
# shellcheck disable=SC2086
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWITH_TSAN=ON -DWITH_PCH=ON -DWITH_LLD=ON ${CMAKE_ARGS:-} >/dev/null
# Without address randomisation: ThreadSanitizer's runtime fails on kernels with large mmap randomisation
# (the build runs an instrumented picture generator too).
norandom() { setarch "$(uname -m)" -R "$@"; }
join() { local IFS='|'; echo "^($*)\$"; }
norandom cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${brennic_tests[@]}" "${device_tests[@]}" "${page_tests[@]}" "${sensor_tests[@]}" \
    "${repair_tests[@]}" "${widget_tests[@]}"
TSAN_OPTIONS="suppressions=$src/tests/brennic/tsan.supp exitcode=66" \
    norandom ctest --test-dir "$build" -R "$(join "${brennic_tests[@]}")" --output-on-failure -j"$(nproc)"
TSAN_OPTIONS="suppressions=$src/tests/device/tsan.supp exitcode=66" \
    norandom ctest --test-dir "$build" -R "$(join "${device_tests[@]}" "${page_tests[@]}" "${repair_tests[@]}")" --output-on-failure -j"$(nproc)"
TSAN_OPTIONS="suppressions=$src/tests/sensor/tsan.supp exitcode=66" \
    norandom ctest --test-dir "$build" -R "$(join "${sensor_tests[@]}")" --output-on-failure -j"$(nproc)"
TSAN_OPTIONS="suppressions=$src/tests/widgets/tsan.supp exitcode=66" \
    norandom ctest --test-dir "$build" -R "$(join "${widget_tests[@]}")" --output-on-failure -j"$(nproc)"
