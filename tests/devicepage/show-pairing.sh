#!/bin/sh
# Screenshot of the pairing dialog in one state (idle, pairing, failed, paired, wired) and the wait
# dialog, on the built application folder under a virtual display.
# Usage: tests/devicepage/show-pairing.sh <build folder> <state> <output.png> [language row]
set -eu
build=$1
state=$2
out=$3
row=${4:-0}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
        '$build/tests/PairingGallery' '$state' $row &
        gallery=\$!
        sleep 3.5
        import -window root '$out'
        kill \$gallery
    "
