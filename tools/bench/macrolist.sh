#!/usr/bin/env bash
# Macro list benchmark: start-up and the opening of the emulated device with 1,000 and with 10,000
# macro files, against an empty macro folder.
#
#   tools/bench/macrolist.sh [build folder] [runs]      (defaults: build, 5; PROGRAM=Tarnel for the other)
#
# Each launch gets fresh per-user folders holding the macro files and the default emulated world;
# the folder sizes alternate after one warm-up of each. Two times are taken: from the launch to the
# end of the start's work (the main thread quiet after the first window) and from the click on the
# device to the configuration window showing the read image. A size's cost is its median beyond the
# empty folder's. Exits 1 over target: the device opening more than 100 ms later at 1,000
# files than with an empty folder, or 10,000 files costing more than 12 times what 1,000 cost (a
# cost under the noise allowance of 25 ms counts as that allowance) at start or at the opening.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
program=${PROGRAM:-Vesko}
max_open_extra_ms=100
max_cost_ratio=12
noise_ms=25
sizes="0 1000 10000"

# shellcheck source=tools/bench/common.sh
source "$root/tools/bench/common.sh"

# One data folder per size, copied into each launch's fresh folders.
for size in $sizes; do
    macros="$scratch/files.$size/usersetting/MacroPage"
    mkdir -p "$macros"
    (cd "$macros" && for ((i = 0; i < size; ++i)); do
        printf '1\n0x04 1 0\n10ms\n0x04 1 1\n' > "Macro $i.ini"
    done)
done

for size in $sizes; do
    user_files="$scratch/files.$size" launch "warm" --idle --click "$click" 1000 "$app"
done
rm -f "$scratch"/warm.*
for _ in $(seq "$runs"); do
    for size in $sizes; do
        user_files="$scratch/files.$size" launch "$size" --idle --click "$click" 1000 "$app"
    done
done

echo "runs:          $runs each, display $DISPLAY, load $(cut -d' ' -f1-3 /proc/loadavg)"
for size in $sizes; do
    printf '%6s files:  started %s ms, %s MiB, device opened %s ms from the click (medians)\n' "$size" \
        "$(median "$scratch/$size.idle_ms")" "$(awk -v k="$(median "$scratch/$size.rss_kib")" 'BEGIN { printf "%d", k / 1024 }')" \
        "$(median "$scratch/$size.open_ms")"
done

# cost <key> <size>: the size's median beyond the empty folder's, in ms.
cost() {
    awk -v s="$(median "$scratch/$2.$1")" -v e="$(median "$scratch/0.$1")" 'BEGIN { printf "%.1f", s - e }'
}

over=0
open_extra=$(cost open_ms 1000)
echo "device opened:  $open_extra ms later at 1000 files than with none (target <= $max_open_extra_ms)"
awk -v c="$open_extra" -v m="$max_open_extra_ms" 'BEGIN { exit !(c > m) }' &&
    { echo "over target: opening the device at 1000 files" >&2; over=1; }
for key in idle_ms open_ms; do
    small=$(cost "$key" 1000)
    large=$(cost "$key" 10000)
    ratio=$(awk -v l="$large" -v s="$small" -v n="$noise_ms" 'BEGIN { printf "%.1f", l / (s > n ? s : n) }')
    what=$([ "$key" = idle_ms ] && echo "start" || echo "device opening")
    printf '%-14s cost %s ms at 1000 files, %s ms at 10000, ratio %s (target <= %s)\n' "$what:" \
        "$small" "$large" "$ratio" "$max_cost_ratio"
    awk -v r="$ratio" -v m="$max_cost_ratio" 'BEGIN { exit !(r > m) }' &&
        { echo "over target: $what at 10000 files" >&2; over=1; }
done
exit "$over"
