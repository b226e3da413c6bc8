#!/usr/bin/env bash
# The main road of one program under a real X server: Xvfb with openbox as window manager and
# trayer as notification area, driven by xdotool and checked through window maps, geometries, the
# files the program writes and its exit code. Every check waits on a condition with a bound.
# Usage: tests/e2e/road.sh <build folder> <Vesko|Tarnel>
set -euo pipefail

build=$(cd "$1" && pwd)
program=$2
binary="$build/bin/$program"
[ -x "$binary" ] || { echo "no program $binary" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    local status=$?
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ]; then
        echo "--- $program output" >&2
        cat "$work"/program*.log >&2 2>/dev/null || true
        [ -n "${E2E_KEEP:-}" ] && echo "kept $work" >&2
    fi
    [ -z "${mounted:-}" ] || umount "$mounted" 2>/dev/null || true
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# A command of the road itself (not of a function) that fails outside a check names itself.
trap 'fail "line $LINENO: $BASH_COMMAND (status $?)"' ERR

fail() {
    echo "FAIL [$program] $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        command -v import >/dev/null && import -window root "$work/failure.png" 2>/dev/null && echo "screenshot: $work/failure.png" >&2
        E2E_KEEP=1
    fi
    exit 1
}
pass() { echo "ok   [$program] $*"; }

# wait_for <seconds> <what> <command...>: polls the command until it succeeds or the time is up.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for: $what"
        sleep 0.05
    done
}

# --- the X server, the window manager and the notification area
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" number || fail "Xvfb did not start"
exec {displayfd}<&-
export DISPLAY=":$number"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
trayer --edge bottom --align right --widthtype pixel --width 120 --height 32 >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_for 10 "the notification area" xdotool search --class trayer
wait_for 10 "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window'

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" BRENNIC_STATE_DIR="$work/state"
export MOUSECFG_APP_DIR="$build/bin" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$BRENNIC_STATE_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset BRENNIC_SCENARIO QT_QPA_PLATFORM

# --- X queries
tree() { xwininfo -root -tree; }
# The id of the program's mapped top-level window of the given size, if any.
window_of_size() {
    local id
    for id in $(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null); do
        if xwininfo -id "$id" | grep -q "Width: $1" && xwininfo -id "$id" | grep -q "Height: $2"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
has_window_of_size() { window_of_size "$@" >/dev/null; }
# The 1020x700 top window of the program with pid $1: an ended instance's window can outlive its
# process for a moment, and its id is then given to the next instance's window.
top_window_of() {
    local id
    id=$(window_of_size 1020 700) || return 1
    [ "$(xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '{print $3}')" = "$1" ] && echo "$id"
}
has_top_window_of() { top_window_of "$1" >/dev/null; }
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
is_not_viewable() { ! is_viewable "$1"; }
position() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
at_position() { [ "$(position "$1")" = "$2" ]; }
# The icon's window inside the notification area, mapped: "id x y" with x, y its centre.
tray_icon() {
    local id cx cy
    read -r id cx cy < <(tree | awk -v name="\"$program\": (\"$program\"" '
        index($0, name) {
            split($(NF-1), size, "[x+]"); split($NF, abs, "+");
            if (size[1] < 64 && abs[3] > 800) { print $1, abs[2] + int(size[1] / 2), abs[3] + int(size[2] / 2); exit }
        }') || return 1
    [ -n "$id" ] && is_viewable "$id" && echo "$id $cx $cy"
}
has_tray_icon() { tray_icon >/dev/null; }
has_no_tray_icon() { ! tray_icon >/dev/null; }
# The icon's menu: a mapped popup of the program, neither the top window, nor the icon, nor a
# notice or the wait dialog (300x140).
menu_window() {
    local id w h
    for id in $(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null); do
        [ "$id" = "$main" ] && continue
        read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
        [ "$w" = 300 ] && [ "$h" = 140 ] && continue
        [ "$w" -ge 64 ] && [ "$h" -lt 200 ] && { echo "$id"; return 0; }
    done
    return 1
}
menu_open() { menu_window >/dev/null; }
# Clicks the first or the last entry of the open menu ("Show window" above the separator, "Exit"
# below it): a click needs no keyboard grab, which a slow program may not have taken yet.
click_menu_entry() {
    local id w h
    id=$(menu_window) || fail "no menu open"
    read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    if [ "$1" = first ]; then
        xdotool mousemove --window "$id" $((w / 2)) $((h / 4)) click 1
    else
        xdotool mousemove --window "$id" $((w / 2)) $((h * 3 / 4)) click 1
    fi
}
# A child not yet waited for stays a zombie: that counts as ended.
exited() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "$state" = Z ]
}
running() { ! exited "$1"; }
log_has() { grep -q "$1" "$work/program.log"; }
# The program's mapped window titled exactly $1.
titled_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        xprop -id "$id" WM_CLASS 2>/dev/null | grep -q "\"$program\"" && { echo "$id"; return 0; }
    done
    return 1
}
has_titled_window() { titled_window "$1" >/dev/null; }
has_no_window_of_size() { ! window_of_size "$@" >/dev/null; }
file_size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
# Types a file name into the file dialog titled $1 and accepts it; a completion list the name opens
# takes the first Return. A slow dialog may still be filling its name field when the typing starts:
# another attempt replaces what the field holds.
answer_file_dialog() {
    local title=$1 name=$2 dialog attempt press deadline
    wait_for 10 "the \"$title\" file dialog" has_titled_window "$title"
    dialog=$(titled_window "$title")
    wait_for 5 "the \"$title\" dialog to take the keyboard" sh -c "[ \$(xdotool getwindowfocus) = $dialog ]"
    for attempt in 1 2 3; do
        xdotool key ctrl+a
        xdotool type --delay 2 "$name"
        for press in 1 2; do
            xdotool key Return
            deadline=$((SECONDS + 3))
            while is_viewable "$dialog" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
            is_viewable "$dialog" || return 0
        done
    done
    fail "the \"$title\" dialog did not take $name"
}

# --- start: the 1020x700 top window
"$binary" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 20 "the 1020x700 top window" has_window_of_size 1020 700
main=$(window_of_size 1020 700)
pass "the top window appears"

# --- opening the listed device writes the first snapshot
xdotool mousemove --window "$main" 510 330 click 1
snapshot_ok() {
    local file
    file=$(ls "$XDG_DATA_HOME/$program/Device_Info/"Device_CID*_MID*.bin 2>/dev/null | head -1)
    [ -n "$file" ] && [ "$(stat -c %s "$file")" -eq 10432 ] && [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = "000028bc" ]
}
wait_for 30 "the first snapshot (10432 bytes, 00 00 28 BC)" snapshot_ok
pass "opening the device writes $(basename "$(ls "$XDG_DATA_HOME/$program/Device_Info/")")"

# --- the first drag moves the window by the pointer's travel
read -r x y < <(position "$main")
xdotool mousemove $((x + 600)) $((y + 8)) mousedown 1 mousemove $((x + 640)) $((y + 30)) \
    mousemove $((x + 680)) $((y + 58)) mouseup 1
wait_for 5 "the window at $((x + 80)),$((y + 50)) after the drag" at_position "$main" "$((x + 80)) $((y + 50))"
pass "the first drag moves the window by the pointer's travel"
read -r x y < <(position "$main")

# --- Space opens the pairing dialog centred over the window; Space in it starts one attempt
xdotool key space
wait_for 10 "the pairing dialog" has_window_of_size 458 242
pairing=$(window_of_size 458 242)
wait_for 5 "the pairing dialog centred over the window" \
    at_position "$pairing" "$((x + (1020 - 458) / 2)) $((y + (700 - 242) / 2))"
pass "Space opens the pairing dialog centred over the window"
wait_for 5 "the pairing dialog to take the keyboard" sh -c "[ \$(xdotool getwindowfocus) = $pairing ]"
xdotool key space
# The receiver is asked for the pairing status a second after the start; by then a second start
# would have happened.
wait_for 10 "the first pairing status" log_has "in2"
attempts=$(grep -c '^Enter$' "$work/program.log" || true)
[ "$attempts" -eq 1 ] || fail "one Space press started $attempts pairing attempts"
pass "one Space press starts one pairing attempt"
xdotool key Escape
wait_for 15 "the pairing dialog to close" is_not_viewable "$pairing"

# --- export with a name typed without extension: the file gets the filter's; the import's
# dialog takes it back
xdotool mousemove --window "$main" 962 453 click 1
answer_file_dialog Export "$work/cfg1"
wait_for 10 "cfg1.bin written whole (10464 bytes)" file_size_is "$work/cfg1.bin" 10464
[ ! -e "$work/cfg1" ] || fail "the export wrote cfg1 without the extension"
pass "an export named without extension writes cfg1.bin"
xdotool mousemove --window "$main" 862 453 click 1
answer_file_dialog Import "$work/cfg1.bin"
# The wait dialog applies it and closes by itself; a refusal notice of that size would stay.
wait_for 10 "the import's wait dialog" has_window_of_size 300 140
wait_for 20 "the import's wait dialog to close" has_no_window_of_size 300 140
pass "the import dialog takes the exported file back"

# --- minimise to the notification area and back with a left click
xdotool mousemove --window "$main" 950 30 click 1
wait_for 5 "the window hidden" is_not_viewable "$main"
wait_for 5 "the icon in the notification area" has_tray_icon
pass "minimise hides the window and shows the icon"
read -r _ ix iy < <(tray_icon)
xdotool mousemove "$ix" "$iy" click 1
wait_for 5 "the window shown by a left click" is_viewable "$main"
wait_for 5 "the icon gone" has_no_tray_icon
pass "a left click on the icon shows the window"

# Opens the icon's menu with a right click. A wait the session runs meanwhile is modal (the icon
# takes no click until it ends), and a click while the area embeds the icon anew is lost: again.
open_icon_menu() {
    local tries icon deadline
    for tries in 1 2 3; do
        deadline=$((SECONDS + 10))
        until icon=$(tray_icon); do
            [ "$SECONDS" -lt "$deadline" ] || fail "no icon in the notification area"
            sleep 0.05
        done
        wait_for 20 "no notice open" has_no_window_of_size 300 140
        read -r _ ix iy <<<"$icon"
        xdotool mousemove "$ix" "$iy" click 3
        deadline=$((SECONDS + 5))
        while ! menu_open && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
        menu_open && return 0
    done
    fail "the icon's menu does not open"
}
# Minimises the window to the notification area and opens the icon's menu.
open_tray_menu() {
    xdotool mousemove --window "$main" 950 30 click 1
    wait_for 5 "the window hidden" is_not_viewable "$main"
    open_icon_menu
}

# Ends the program through the notification area's "Exit". A notice the session opens after the
# wait (it ends by itself) may take the first minimise click. A hidden window's X window goes away
# (the next show makes another), and the icon is unmapped for a moment while the area embeds it.
exit_program() {
    local tries=0 deadline
    while is_viewable "$main"; do
        [ "$tries" -lt 3 ] || fail "the window does not minimise to the notification area"
        wait_for 20 "no notice open" has_no_window_of_size 300 140
        xdotool mousemove --window "$main" 950 30 click 1 || true
        tries=$((tries + 1))
        deadline=$((SECONDS + 5))
        while is_viewable "$main" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
    done
    open_icon_menu
    click_menu_entry last
    wait_for 10 "the program to end" exited "$app"
    wait "$app" || fail "\"Exit\" ended the program with $?"
}
# --- the menu's first entry shows the window and the program keeps running
open_tray_menu
click_menu_entry first
wait_for 5 "the window shown by \"Show window\"" is_viewable "$main"
wait_for 5 "the icon gone" has_no_tray_icon
running "$app" || fail "the program ended after \"Show window\""
pass "the menu's \"Show window\" shows the window and the program runs on"

# Starts the program with the environment assignments after the log's name and the notice's
# description, for a start that ends in a notice: clicks the notice's button, waits for that start
# to end and leaves its exit code in start_code.
start_to_notice() {
    local log=$1 what=$2 pid
    shift 2
    env "$@" "$binary" >"$work/$log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait_for 15 "$what" has_window_of_size 300 140
    xdotool mousemove --window "$(window_of_size 300 140)" 145 122 click 1
    wait_for 10 "the start after $what to end" exited "$pid"
    start_code=0
    wait "$pid" || start_code=$?
}

# --- a second start shows the already-running notice and leaves the first running
start_to_notice program-second.log "the already-running notice"
[ "$start_code" -eq 0 ] || fail "the second start ended with $start_code"
running "$app" || fail "the first program ended when the second started"
pass "a second start shows the already-running notice and leaves the first running"

# --- the menu's "Exit" ends the program with 0
exit_program
pass "the menu's \"Exit\" ends the program with 0"

# Starts the program in the world of scenario $1 with a fresh device state and opens its one
# listed device; sets app.
start_in_world() {
    export BRENNIC_SCENARIO=$1
    export BRENNIC_STATE_DIR="$work/state-$2"
    mkdir -p "$BRENNIC_STATE_DIR"
    "$binary" >"$work/program-$2.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 20 "the 1020x700 top window" has_top_window_of "$app"
    main=$(top_window_of "$app")
}
state_version_is() {
    python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); sys.exit(s[sys.argv[2]][sys.argv[3]]["version"] != int(sys.argv[4]))' \
        "$BRENNIC_STATE_DIR/state.json" "$@"
}
both_dialogs_shown() { has_window_of_size 460 289 && has_window_of_size 300 140; }

# --- older receiver firmware, the mouse on its cable beside its receiver: opening the device
# offers the update, which no wait dialog covers
cat >"$work/older.json" <<'JSON'
{"receivers": [{"id": "r1", "class": 4, "version": "1.02", "mouse": "m1"}], "mice": [{"id": "m1", "cable": 2}]}
JSON
start_in_world "$work/older.json" older
xdotool mousemove --window "$main" 510 330 click 1
covered=0
deadline=$((SECONDS + 30))
until has_window_of_size 460 289; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after 30s waiting for the update dialog"
    sleep 0.05
done
both_dialogs_shown && covered=1
repair=$(window_of_size 460 289)
[ "$covered" -eq 0 ] || fail "the wait dialog covers the update dialog"
pass "opening a device with older firmware offers the update, not under the wait dialog"
xdotool mousemove --window "$repair" 150 252 click 1
wait_for 60 "the receiver at version 1.03" state_version_is receivers r1 259
both_dialogs_shown && fail "the wait dialog covers the update dialog"
pass "the update from the device page writes the new firmware"
# The update's end shows the dialog's closing button (hidden while it runs); closing asks for the
# new versions.
deadline=$((SECONDS + 30))
while is_viewable "$repair"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after 30s waiting for the update dialog to close"
    xdotool mousemove --window "$repair" 310 252 click 1
    sleep 0.5
done
exit_program
pass "the update dialog closes and the program ends with 0"

# Counts the pixels of window $1 inside the rectangle w h x y (the window's coordinates) whose
# colour lies within $9 of r g b (the sum of the three differences).
pixels_near() {
    import -window "$1" -crop "${2}x${3}+${4}+${5}" +repage -depth 8 txt:- 2>/dev/null | awk -F'[(),]+' \
        -v r="$6" -v g="$7" -v b="$8" -v near="$9" '
        NR > 1 { d = ($3 > r ? $3 - r : r - $3) + ($4 > g ? $4 - g : g - $4) + ($5 > b ? $5 - b : b - $5);
                 if (d <= near) n++ }
        END { print n + 0 }'
}
# The text colour of an enabled button of the program's dialogs (Config.ini Option/ButtonColor).
button_colour() { sed -n 's/^ButtonColor=//p' "$build/bin/usersetting/Config.ini" | tr ',' ' '; }
red_status_shown() { [ "$(pixels_near "$repair" 300 51 80 130 255 0 0 60)" -gt 0 ]; }

# --- older mouse firmware, the mouse over the radio alone: the update dialog asks for the cable
# in red, and its upgrade button, which has nothing to start, is drawn disabled (no pixel of the
# enabled text colour, which the cancel button beside it shows)
cat >"$work/radio.json" <<'JSON'
{"receivers": [{"id": "r1", "class": 4, "mouse": "m1"}], "mice": [{"id": "m1", "version": "1.04"}]}
JSON
start_in_world "$work/radio.json" radio
xdotool mousemove --window "$main" 510 330 click 1
wait_for 30 "the update dialog" has_window_of_size 460 289
repair=$(window_of_size 460 289)
wait_for 10 "the update dialog's message" red_status_shown
read -r cr cg cb < <(button_colour)
[ "$(pixels_near "$repair" 120 24 250 240 "$cr" "$cg" "$cb" 12)" -gt 0 ] ||
    fail "the cancel button shows no text in the enabled colour $cr,$cg,$cb"
[ "$(pixels_near "$repair" 120 24 90 240 "$cr" "$cg" "$cb" 12)" -eq 0 ] ||
    fail "the upgrade button is drawn enabled while it asks for the cable"
xdotool mousemove --window "$repair" 310 252 click 1
wait_for 10 "the cancel button to close the update dialog" is_not_viewable "$repair"
pass "over the radio the update dialog asks for the cable with its upgrade button disabled"
exit_program

# --- an update that fails at 40 %: its dialog's "Repair device" ends the session and repairs in the
# same dialog, which stays on the screen through the repair's write (its buttons hidden; Escape
# leaves it) until the repair's result (failed again at the same point) shows its cancel button
cat >"$work/failing.json" <<'JSON'
{"receivers": [{"id": "r1", "class": 4, "version": "1.02", "mouse": "m1"}], "mice": [{"id": "m1", "cable": 2}],
 "upgrade": {"failAt": 40}, "timing": {"upgradeStepMs": 300}}
JSON
cancel_shown() { [ "$(pixels_near "$repair" 120 24 250 240 "$cr" "$cg" "$cb" 12)" -gt 0 ]; }
cancel_hidden() { ! cancel_shown; }
# Waits for the condition while the dialog stays on the screen.
wait_in_view() {
    local what=$1 deadline=$((SECONDS + 60))
    shift
    while :; do
        is_viewable "$repair" || fail "the update dialog left the screen before $what"
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after 60s waiting for $what"
        sleep 0.05
    done
}
read -r cr cg cb < <(button_colour)
start_in_world "$work/failing.json" failing
xdotool mousemove --window "$main" 510 330 click 1
wait_for 30 "the update dialog" has_window_of_size 460 289
repair=$(window_of_size 460 289)
wait_for 10 "the update dialog's cancel button" cancel_shown
xdotool mousemove --window "$repair" 150 252 click 1
wait_in_view "the update's write" cancel_hidden
wait_in_view "the update's failure" cancel_shown
grep -q 'UpdateFailInfo="\?211,' "$XDG_CONFIG_HOME/$program/registry.ini" ||
    fail "no failure record after the failed update"
pass "an update that fails at 40 % tells its failure"
xdotool mousemove --window "$repair" 150 252 click 1
wait_in_view "the repair's write" cancel_hidden
xdotool key Escape
wait_in_view "the repair's result" cancel_shown
pass "\"Repair device\" repairs in its dialog, on the screen until the result"
xdotool key Escape
wait_for 10 "Escape to close the update dialog after the result" is_not_viewable "$repair"
# The repair left the device page current: its own minimise button (940,10 20x20).
xdotool mousemove --window "$main" 950 20 click 1
wait_for 5 "the window hidden" is_not_viewable "$main"
exit_program

# --- a mouse on its cable alone: listed once and opened
cat >"$work/cable.json" <<'JSON'
{"receivers": [], "mice": [{"id": "m1", "cable": 2}]}
JSON
start_in_world "$work/cable.json" cable
xdotool mousemove --window "$main" 510 330 click 1
wait_for 30 "the cable mouse's first snapshot" snapshot_ok
wait_for 20 "the wait dialog to close" has_no_window_of_size 300 140
exit_program
pass "the cable-only world's device opens and the program ends with 0"

# --- the receiver pulled out while the pairing dialog is open: the dialog closes with the session
# and no offline notice comes over the device page
cat >"$work/unplug.json" <<'JSON'
{"receivers": [{"id": "r1", "mouse": "m1"}], "mice": [{"id": "m1"}], "pairing": "unplug"}
JSON
start_in_world "$work/unplug.json" unplug
xdotool mousemove --window "$main" 510 330 click 1
wait_for 30 "the wait dialog of the device's read" has_window_of_size 300 140
wait_for 20 "the wait dialog to close" has_no_window_of_size 300 140
xdotool key space
wait_for 10 "the pairing dialog" has_window_of_size 458 242
pairing=$(window_of_size 458 242)
wait_for 5 "the pairing dialog to take the keyboard" sh -c "[ \$(xdotool getwindowfocus) = $pairing ]"
xdotool key space
wait_for 10 "the pairing dialog to close as the receiver goes" is_not_viewable "$pairing"
has_no_window_of_size 300 140 || fail "a notice over the device page after the receiver went"
# A notice would be modal: the device page's minimise button (940,10 20x20) takes the click only
# when none is open.
xdotool mousemove --window "$main" 950 20 click 1
wait_for 5 "the window hidden" is_not_viewable "$main"
has_no_window_of_size 300 140 || fail "a notice after the receiver went"
open_icon_menu
click_menu_entry last
wait_for 10 "the program to end" exited "$app"
wait "$app" || fail "\"Exit\" ended the program with $?"
pass "the receiver pulled out closes the pairing dialog and tells no device offline"

# The folder also holds the log of the failed update above.
reports=$(cd "$XDG_DATA_HOME/$program/Exception" 2>/dev/null && ls -- *.dmp 2>/dev/null || true)
[ -z "$reports" ] || fail "crash reports written: $reports"
pass "no crash report written"

# --- a configuration folder that cannot be written: no instance is known not to run, so the start
# ends with the notice's sibling ("cannot start") and a non-zero code
: >"$work/not-a-folder"
start_to_notice program-blocked.log "the cannot-start notice" XDG_CONFIG_HOME="$work/not-a-folder/config"
[ "$start_code" -ne 0 ] || fail "a start whose lock cannot be written ended with 0"
grep -q "cannot start: .* cannot be written" "$work/program-blocked.log" || fail "no \"cannot start\" message"
pass "a start whose lock cannot be written shows a notice and ends with $start_code"

# --- a full disk: the snapshot that opening the device writes cannot be written, and no empty or
# partial file takes its place
full="$work/full"
mkdir -p "$full"
if mount -t tmpfs -o size=1m tmpfs "$full" 2>"$work/mount.log"; then
    mounted=$full
    cp -a "$XDG_DATA_HOME/." "$full/"
    rm -f "$full/$program/Device_Info/"*
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
    XDG_DATA_HOME="$full" "$binary" >"$work/program-full.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 20 "the top window on a full disk" has_top_window_of "$app"
    main=$(top_window_of "$app")
    xdotool mousemove --window "$main" 510 330 click 1
    wait_for 30 "the snapshot write refused" grep -q "snapshot not written" "$work/program-full.log"
    left=$(ls -A "$full/$program/Device_Info")
    [ -z "$left" ] || fail "left in Device_Info on a full disk: $left"
    running "$app" || fail "the program ended on a full disk"
    kill "$app"
    wait "$app" 2>/dev/null || true
    umount "$full"
    mounted=
    pass "a full disk leaves no empty snapshot"
else
    echo "skip [$program] full disk: no tmpfs can be mounted here ($(head -1 "$work/mount.log"))"
fi

# --- the system's temporary folder missing or full (a 64 KiB tmpfs, where one may be mounted): the
# catalogue and the settings are read without it, so the device is found and opens
temporaries=("$work/no-temporary-folder")
tmp_full="$work/tmp-full"
mkdir -p "$tmp_full"
if mount -t tmpfs -o size=64k tmpfs "$tmp_full" 2>"$work/mount-tmp.log"; then
    mounted=$tmp_full
    dd if=/dev/zero of="$tmp_full/filler" bs=4k 2>/dev/null || true
    temporaries+=("$tmp_full")
else
    echo "skip [$program] full temporary folder: no tmpfs can be mounted here ($(head -1 "$work/mount-tmp.log"))"
fi
for temporary in "${temporaries[@]}"; do
    rm -f "$XDG_DATA_HOME/$program/Device_Info/"*
    log="$work/program-$(basename "$temporary").log"
    TMPDIR="$temporary" "$binary" >"$log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 20 "the top window with TMPDIR at $(basename "$temporary")" has_top_window_of "$app"
    main=$(top_window_of "$app")
    xdotool mousemove --window "$main" 510 330 click 1
    wait_for 30 "the device opened with TMPDIR at $(basename "$temporary")" snapshot_ok
    ! grep -qE "not a readable file|could not be parsed" "$log" || fail "a settings file refused: $(grep -E "readable|parsed" "$log")"
    kill "$app"
    wait "$app" 2>/dev/null || true
    pass "TMPDIR at $(basename "$temporary"): the device is found and opens"
done
if [ -n "${mounted:-}" ]; then
    umount "$tmp_full"
    mounted=
fi

# Qt's own warnings on the program's output (the library's and the program's debug lines are not).
# An X error naming a window of the window manager's (a frame it destroyed between an event and Qt's
# query about it) is X's asynchrony, not the program's: client ids differ above the resource mask.
wm_check=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{print $NF}')
wm_client=$(( wm_check >> 21 ))
not_wm_window() {
    local line id
    while IFS= read -r line; do
        id=$(sed -n 's/.*resource id: \([0-9]*\).*/\1/p' <<<"$line")
        if [[ $line == *"XCB error: 3 (BadWindow)"* ]] && [ -n "$id" ] && [ $(( id >> 21 )) -eq "$wm_client" ]; then
            continue
        fi
        echo "$line"
    done
}
warnings=$(grep -hE '^(QDialog|QWidget|QObject|QPainter|QLayout|QPixmap|QFileDialog|QWindow|QXcb|QBasicTimer|QMetaObject|QSocketNotifier|QThread|QTimer)[A-Za-z]*::|^qt\.' \
    "$work"/program*.log | not_wm_window || true)
[ -z "$warnings" ] || fail "Qt warnings on stderr: $warnings"
pass "no Qt warning on stderr"
