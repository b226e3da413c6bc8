#!/bin/sh
# Screenshot of the configuration window on the button page on the built application folder under a
# virtual display. Usage: tests/buttons/show-button-page.sh <build folder> <output.png> [language row]
#        [display number] [rest|lists]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${4:-}" 1100x760x24 2 ButtonPageGallery "${3:-0}" "${5:-rest}"
