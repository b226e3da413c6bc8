#!/bin/sh
# Screenshot of the lighting page on the built application folder under a virtual display.
# Usage: tests/lighting/show-lighting.sh <build folder> <output.png> [language row] [display] [mode] [list]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${4:-}" 1360x720x24 2 LightGallery "${3:-0}" "${5:-2}" ${6:+"$6"}
