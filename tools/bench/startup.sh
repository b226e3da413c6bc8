#!/usr/bin/env bash
# Start-up benchmark: launch to the first viewable window of a program against a bare Qt window of
# the same size, and the opening of the emulated device against the fixed waits on that path.
#
#   tools/bench/startup.sh [build folder] [runs]        (defaults: build, 5; PROGRAM=Tarnel for the other)
#
# Starts its own Xvfb unless DISPLAY is set. Each launch gets fresh per-user folders and the default
# emulated world; launches alternate after one warm-up of each. Exits 1 over target: a ratio above
# 1.5, memory more than 25 MiB above the bare window's, or more than 150 ms beyond the fixed waits
# from the click on the device to the configuration window showing the read image.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
program=${PROGRAM:-Vesko}
max_ratio=1.5
max_extra_kib=$((25 * 1024))
max_open_extra_ms=150

# shellcheck source=tools/bench/common.sh
source "$root/tools/bench/common.sh"

launch warm 1000 "$floor"
launch warm 1000 "$app"
rm -f "$scratch"/warm.*
for _ in $(seq "$runs"); do
    launch floor 1000 "$floor"
    launch app --click "$click" 1000 "$app"
done

floor_ms=$(median "$scratch/floor.window_ms")
app_ms=$(median "$scratch/app.window_ms")
floor_kib=$(median "$scratch/floor.rss_kib")
app_kib=$(median "$scratch/app.rss_kib")
open_ms=$(median "$scratch/app.open_ms")
ratio=$(awk -v a="$app_ms" -v f="$floor_ms" 'BEGIN { printf "%.2f", a / f }')
extra_kib=$(awk -v a="$app_kib" -v f="$floor_kib" 'BEGIN { printf "%d", a - f }')
open_extra=$(awk -v o="$open_ms" -v w="$fixed_ms" 'BEGIN { printf "%d", o - w }')

echo "runs:          $runs each, display $DISPLAY, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "first window:  bare $floor_ms ms, $program $app_ms ms (medians), ratio $ratio (target <= $max_ratio)"
if [ "$extra_kib" -ge 0 ]; then difference="$((extra_kib / 1024)) MiB more"; else difference="$((-extra_kib / 1024)) MiB less"; fi
echo "memory:        bare $((floor_kib / 1024)) MiB, $program $((app_kib / 1024)) MiB, $difference (target: at most $((max_extra_kib / 1024)) MiB more)"
echo "device opened: $open_ms ms from the click, fixed waits $fixed_ms ms, $open_extra ms beyond them (target <= $max_open_extra_ms)"

over=0
awk -v r="$ratio" -v m="$max_ratio" 'BEGIN { exit !(r > m) }' && { echo "over target: first window ratio" >&2; over=1; }
[ "$extra_kib" -gt "$max_extra_kib" ] && { echo "over target: memory" >&2; over=1; }
[ "$open_extra" -gt "$max_open_extra_ms" ] && { echo "over target: opening the device" >&2; over=1; }
exit "$over"
