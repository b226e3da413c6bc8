# Shared by the start-up benchmarks (sourced): the build's tools, an X display, one launch through
# the probe and medians. Expects root, build and program set; sets scratch, probe, floor and app.

probe=$build/tools/startup-probe
floor=$build/tools/bench-floor
app=$build/bin/$program
for tool in "$probe" "$floor" "$app"; do
    [ -x "$tool" ] || { echo "missing $tool: build the tree first" >&2; exit 2; }
done
command -v xdotool >/dev/null || { echo "xdotool is needed (tools/install-deps.sh)" >&2; exit 2; }

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    exec 3<> "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    exec 3>&-
    export DISPLAY=":$(head -n1 "$scratch/display")"
fi

# The device button of a page with one device, in top-window coordinates.
click=512,380

# The fixed waits from the click to the image: the hand-over to the session and the wait dialog.
fixed_wait() {
    sed -n "s/.*constexpr [a-z ]*$1 = \([0-9]*\);.*/\1/p" "$root/$2"
}
fixed_ms=$(($(fixed_wait HandOverWaitMs devicepage/DeviceOpening.cpp) + $(fixed_wait ApplyDelayMs devicepage/UpDataParam.cpp)))

# launch <label> <probe arguments...>: one run with fresh user folders, its figures appended to
# $scratch/<label>.<key>. A folder named by $user_files is copied into the fresh per-user data folder;
# the files named by $expect_files (relative to it) must be there after the run.
launch() {
    local label=$1
    shift
    local home
    home=$(mktemp -d "$scratch/home.XXXX")
    if [ -n "${user_files:-}" ]; then
        mkdir -p "$home/data"
        cp -r "$user_files" "$home/data/$program"
    fi
    if ! env -u BRENNIC_SCENARIO XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        BRENNIC_STATE_DIR="$home/state" QT_QPA_PLATFORM=xcb "$probe" "$@" > "$home/out"; then
        echo "launch failed: $*" >&2
        exit 2
    fi
    local file
    for file in ${expect_files:-}; do
        [ -e "$home/data/$program/$file" ] || { echo "launch failed: no $file after $*" >&2; exit 2; }
    done
    local key value
    while IFS== read -r key value; do
        echo "$value" >> "$scratch/$label.$key"
    done < "$home/out"
    rm -rf "$home"
}

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
