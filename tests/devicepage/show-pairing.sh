#!/bin/sh
# Screenshot of the pairing dialog in one state (idle, pairing, failed, paired, wired) and the wait
# dialog, on the built application folder under a virtual display.
# Usage: tests/devicepage/show-pairing.sh <build folder> <state> <output.png> [language row]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$3" "" 1280x800x24 3.5 PairingGallery "$2" "${4:-0}"
