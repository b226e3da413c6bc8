#!/usr/bin/env bash
# Macro list benchmark: start-up, the opening of the emulated device and the button page's macro
# list built again while it is shown, with 1,000, 5,000 and 10,000 macro files, against an empty
# macro folder.
#
#   tools/bench/macrolist.sh [build folder] [runs]      (defaults: build, 5; PROGRAM=Tarnel for the other)
#
# Each launch gets fresh per-user folders holding the macro files and the default emulated world;
# the folder sizes alternate after one warm-up of each. Four times are taken: from the launch to the
# end of the start's work (the main thread quiet after the first window); the longest the window
# took no click from its showing to that end (an event-loop stall); from the click on the device to
# the configuration window showing the read image; and, after a user's flow that shows the macro
# list and makes a macro on the macro page, from the click on the button page's icon to the end of
# the list built again in view. A size's cost is its median beyond the empty folder's. Exits 1 over
# target: the device opening more than 100 ms later, or the list built again in view more than
# 150 ms later, at 1,000 files than with an empty folder; 10,000 files costing more than 12 times
# what 1,000 cost (a cost under the noise allowance of 25 ms counts as that allowance) at start, at
# the opening or building the list again; or a stall longer than 1 s at 5,000 files.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
program=${PROGRAM:-Vesko}
max_open_extra_ms=100
max_rebuild_extra_ms=150
max_cost_ratio=12
noise_ms=25
max_stall_ms=1000
stall_size=5000
sizes="0 1000 5000 10000"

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

# After the opening, in window coordinates: a macro "new" made on the macro page (its icon, "New",
# the name, OK) and the button page's icon; button 4, its function list scrolled to "Macro" and
# "Macro" chosen, which shows the macro list; another macro "newer" made the same way; and the
# button page's icon again, the timed step: the list is built again while it is the page shown.
flow=()
add_new_macro() {
    flow+=(--step "click:410,72" --step "click:244,609" --step "type:$1" --step "click:422,393")
}
add_new_macro new
flow+=(--step "click:263,72" --step "click:454,593" --step "wheel:677,581,5" --step "click:677,670")
add_new_macro newer
flow+=(--step "click:263,72")
rebuild_step=step$((${#flow[@]} / 2))_ms
expect_files="usersetting/MacroPage/new.ini usersetting/MacroPage/newer.ini"

stallwatch=$build/tools/libbench-stallwatch.so
[ -f "$stallwatch" ] || { echo "missing $stallwatch: build the tree first" >&2; exit 2; }
measure() {
    user_files="$scratch/files.$2" launch "$1" --idle --stalls "$stallwatch" --click "$click" "${flow[@]}" 1000 "$app"
}
for size in $sizes; do
    measure warm "$size"
done
rm -f "$scratch"/warm.*
for _ in $(seq "$runs"); do
    for size in $sizes; do
        measure "$size" "$size"
    done
done

echo "runs:          $runs each, display $DISPLAY, load $(cut -d' ' -f1-3 /proc/loadavg)"
for size in $sizes; do
    printf '%6s files:  started %s ms, %s MiB, longest stall %s ms, device opened %s ms from the click, list built again in view %s ms (medians)\n' \
        "$size" "$(median "$scratch/$size.idle_ms")" \
        "$(awk -v k="$(median "$scratch/$size.rss_kib")" 'BEGIN { printf "%d", k / 1024 }')" \
        "$(median "$scratch/$size.stall_ms")" "$(median "$scratch/$size.open_ms")" \
        "$(median "$scratch/$size.$rebuild_step")"
done

# cost <key> <size>: the size's median beyond the empty folder's, in ms.
cost() {
    awk -v s="$(median "$scratch/$2.$1")" -v e="$(median "$scratch/0.$1")" 'BEGIN { printf "%.1f", s - e }'
}

over=0
# beyond <key> <what> <limit>: the cost at 1000 files against its limit.
beyond() {
    local extra
    extra=$(cost "$1" 1000)
    echo "$2: $extra ms later at 1000 files than with none (target <= $3)"
    if awk -v c="$extra" -v m="$3" 'BEGIN { exit !(c > m) }'; then
        echo "over target: $2 at 1000 files" >&2
        over=1
    fi
}
beyond open_ms "device opened" "$max_open_extra_ms"
beyond "$rebuild_step" "list built again in view" "$max_rebuild_extra_ms"
for key in idle_ms open_ms "$rebuild_step"; do
    small=$(cost "$key" 1000)
    large=$(cost "$key" 10000)
    ratio=$(awk -v l="$large" -v s="$small" -v n="$noise_ms" 'BEGIN { printf "%.1f", l / (s > n ? s : n) }')
    case $key in
    idle_ms) what="start" ;;
    open_ms) what="device opening" ;;
    *) what="list in view" ;;
    esac
    printf '%-15s cost %s ms at 1000 files, %s ms at 10000, ratio %s (target <= %s)\n' "$what:" \
        "$small" "$large" "$ratio" "$max_cost_ratio"
    awk -v r="$ratio" -v m="$max_cost_ratio" 'BEGIN { exit !(r > m) }' &&
        { echo "over target: $what at 10000 files" >&2; over=1; }
done
stall=$(median "$scratch/$stall_size.stall_ms")
echo "longest stall:  $stall ms after the window shows at $stall_size files (target <= $max_stall_ms)"
awk -v s="$stall" -v m="$max_stall_ms" 'BEGIN { exit !(s > m) }' &&
    { echo "over target: the window took no click for $stall ms at $stall_size files" >&2; over=1; }
exit "$over"
