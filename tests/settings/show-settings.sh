#!/bin/sh
# Screenshot of the settings page on the built application folder under a virtual display.
# Usage: tests/settings/show-settings.sh <build folder> <output.png> [language row] [display] [light] [list]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
build=$1
out=$2
row=${3:-0}
display=${4:-}
shift $(( $# < 4 ? $# : 4 ))
gallery_shot "$build" "$out" "$display" 1360x720x24 2 SettingsGallery "$row" "$@"
